# find_package(roman) gives the target roman::roman.
include(${CMAKE_CURRENT_LIST_DIR}/roman-targets.cmake)
