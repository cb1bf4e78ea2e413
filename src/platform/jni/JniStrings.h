#pragma once

#include <jni.h>

#include <string>

// Host strings are UTF-16. Made through these rather than the VM's "modified UTF-8" calls, which
// take neither characters outside the BMP in their four-byte form, nor a NUL, nor invalid bytes.

// Invalid or truncated sequences, overlong forms and surrogates become U+FFFD, one per byte.
std::u16string Utf8ToUtf16(const std::string& text);
// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::u16string& text);

// A local reference to a host string made from UTF-8, deleted when this goes. Null (with the
// VM's exception cleared) when the VM could not make it.
class CJniLocalString
{
public:
    CJniLocalString(JNIEnv* env, const std::string& utf8);
    ~CJniLocalString();
    CJniLocalString(const CJniLocalString&) = delete;
    CJniLocalString& operator=(const CJniLocalString&) = delete;

    jstring Get() const { return m_string; }

private:
    JNIEnv* m_env;
    jstring m_string = nullptr;
};

// The host string as UTF-8; empty for null.
std::string JniToUtf8(JNIEnv* env, jstring text);
