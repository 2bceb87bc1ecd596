# The fixture of the app flow tests, also built for Windows.
add_library(app_flow_fixture STATIC ${CMAKE_CURRENT_LIST_DIR}/flow_fixture.cpp)
target_link_libraries(app_flow_fixture PUBLIC app display terrain platform_common GTest::gtest)
