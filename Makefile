# The two commands of the README: `make run` flies over the default terrain, `make test` runs every test.
# Both install what is missing first (scripts/setup), so they work on a fresh Debian machine.

BUILD ?= build
JOBS ?= $(shell nproc)
TERRAIN ?= data/default
TERRAIN_SIZE ?= 2048x2048

.PHONY: setup build run test

setup:
	scripts/setup

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

$(TERRAIN)/height.tga $(TERRAIN)/albedo.tga &:
	$(MAKE) build
	$(BUILD)/bin/flyover-gen --size $(TERRAIN_SIZE) --seed 1 --out $(TERRAIN)

run: build $(TERRAIN)/height.tga
	exec $(BUILD)/bin/flyover $(TERRAIN)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
