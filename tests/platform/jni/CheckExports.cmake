# -DNM=... -DLIBRARY=...: fails unless the library's dynamic symbols define every entry point.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
foreach(name JNI_OnLoad
    Java_com_sweetnine_jni_NativeCallbacks_loginCallback
    Java_com_sweetnine_jni_NativeCallbacks_payCallback
    Java_com_sweetnine_jni_NativeCallbacks_adCallback
    Java_com_sweetnine_jni_NativeCallbacks_rewardCallback)
  if(NOT symbols MATCHES " T ${name}\n")
    message(FATAL_ERROR "${LIBRARY} does not export ${name}")
  endif()
endforeach()
