# The phone host: a shared library the host application loads, built when a JDK is there.
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/jni ${CMAKE_CURRENT_BINARY_DIR}/jni)
