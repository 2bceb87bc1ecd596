# The two commands of the README: `make run` flies over the default terrain, `make test` runs every test.
# Both install what is missing first (scripts/setup), so they work on a fresh Debian machine.

BUILD ?= build
JOBS ?= $(shell nproc)
TERRAIN ?= data/default
TERRAIN_SIZE ?= 2048x2048
WINDOWS_BUILD ?= build-windows

.PHONY: setup build run test windows package

setup:
	scripts/setup

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DFLYOVER_WINDOWS_BUILD=$(abspath $(WINDOWS_BUILD))
	cmake --build $(BUILD) -j $(JOBS)

$(TERRAIN)/height.tga $(TERRAIN)/albedo.tga &:
	$(MAKE) build
	$(BUILD)/bin/flyover-gen --size $(TERRAIN_SIZE) --seed 1 --out $(TERRAIN)

run: build $(TERRAIN)/height.tga
	exec $(BUILD)/bin/flyover $(TERRAIN)

# flyover.exe, flyover-gen.exe and flyover-snapshot.exe in $(WINDOWS_BUILD)/bin, cross-built with mingw-w64.
windows: setup
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The Debian package in $(BUILD)/packages, the Windows zip and installer in $(WINDOWS_BUILD)/packages.
package: build windows
	cpack --config $(BUILD)/CPackConfig.cmake
	cpack --config $(WINDOWS_BUILD)/CPackConfig.cmake

# The Linux suite (with the wine tests of the Windows programs), then the Windows unit tests under
# wine. Their prefix is made first (ctest lists each program's tests within 5 s), and its wine
# server is stopped afterwards whatever the outcome.
test: build windows
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	tests/windows/wine-run $(WINDOWS_BUILD)/wine cmd /c exit
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS); status=$$?; \
	  tests/windows/wine-run $(WINDOWS_BUILD)/wine --stop; exit $$status
