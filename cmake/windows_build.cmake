# The Windows build: the program on the Win32 window, the generator, the snapshot tool and the
# tests that run under wine. GoogleTest comes from the sources Debian installs; Google Benchmark,
# SDL, libpng and ImageMagick have no Windows side here, so what needs them stays in the Linux build.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)  # defines GTest::gtest

# Every test program runs under wine, in a wine prefix of this build's own, listed when ctest runs.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/windows/wine-run ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
include(GoogleTest)
enable_testing()

foreach(folder IN ITEMS src/command_line src/image src/generator src/georeference src/platform src/input src/camera_path
                        src/display src/terrain src/render src/app
                        tools/generator tools/snapshot
                        tests/input tests/camera_path tests/raster tests/terrain tests/display tests/georeference
                        tests/windows)
  add_subdirectory(${folder})
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/windows_resources.cmake)
foreach(program IN ITEMS flyover flyover-gen flyover-snapshot)
  add_windows_resources(${program})
endforeach()
add_subdirectory(packaging/windows)
