target_sources(engine_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BitmapFontTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ErrorReportTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileSystemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonDocumentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MissingFilesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenCaptureTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteFrameCacheTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TmxMapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utf8Test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebOpenerTest.cpp
)
