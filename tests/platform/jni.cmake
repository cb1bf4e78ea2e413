# The phone host's tests start a real VM; they exist when its library is built.
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/jni ${CMAKE_CURRENT_BINARY_DIR}/jni)
