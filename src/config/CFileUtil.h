#pragma once

#include "config/basic_path.h"

#include <memory>

// A whole file held in memory. Files that begin with the cipher marker are deciphered when
// read; a buffer can be written back enciphered. Main thread only.
class CFileUtil
{
public:
    static constexpr int kMarkerLength = 5;

    CFileUtil();                         // keyed with CDataKey::Get()
    explicit CFileUtil(const char* key); // not owned; must outlive the object
    virtual ~CFileUtil() = default;
    CFileUtil(const CFileUtil&) = delete;
    CFileUtil& operator=(const CFileUtil&) = delete;

    virtual void Clear();
    // False when the file is missing or enciphered but too short; the old buffer is kept.
    [[nodiscard]] virtual bool ReadFile(basic_path<char> path);
    // Writes the buffer (enciphered with `encrypt`) through the engine, replacing the file.
    // False for an empty path or buffer, or when the engine cannot write.
    [[nodiscard]] virtual bool WriteFile(basic_path<char> path, bool encrypt);
    // Copies the bytes; ignored when data is null or length <= 0.
    virtual void SetBuffer(const char* data, int length);
    // Copies the buffer to out and sets capacity to its length; false (out untouched) when
    // out is null, capacity is too small or there is no buffer.
    virtual bool GetBuffer(char* out, int& capacity);
    virtual int GetBufferLength() const;
    // The buffer as it stands begins with the marker.
    virtual bool IsEncrypt() const;
    // out = marker + in XOR key; outLength is out's capacity on entry, the bytes written on
    // success. False (out untouched) for null pointers, length <= 0 or too small a capacity.
    virtual bool Encrypt(const char* in, int length, char* out, int& outLength);
    // The reverse of Encrypt: in holds marker + data; a marker alone (length < 6) fails.
    virtual bool Decode(const char* in, int length, char* out, int& outLength);

    // The bytes as if read from a file (deciphered when marked). False leaves the old buffer.
    [[nodiscard]] bool ReadMemory(const char* data, int length);
    const char* GetBufferData() const { return m_buffer.get(); } // null when empty
    const char* GetKey() const { return m_key; }

protected:
    static bool HasMarker(const char* data, int length);
    // Replaces the buffer; a null or empty block leaves no buffer.
    void TakeBuffer(std::unique_ptr<char[]> data, int length);
    char* MutableBuffer() { return m_buffer.get(); }
    // Drops a leading UTF-8 byte order mark and appends CR LF NUL (counted in the length),
    // so every line of the text, the last one included, ends with CR LF.
    void PrepareText();

private:
    const char* m_key;                // not owned
    std::unique_ptr<char[]> m_buffer; // deciphered content, null when empty
    int m_length = 0;
};
