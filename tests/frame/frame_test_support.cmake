# The synthetic terrains and the in-memory scene of the frame tests, also built for Windows.
add_library(frame_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/synthetic_terrain.cpp
                                      ${CMAKE_CURRENT_LIST_DIR}/headless_scene.cpp)
target_include_directories(frame_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(frame_test_support PUBLIC terrain render snapshot_support GTest::gtest)
