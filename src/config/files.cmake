target_sources(sn_config PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CDataKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/basic_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFileUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CTextReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CIniReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFileSaveUtil.cpp
)
