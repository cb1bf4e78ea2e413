#pragma once

#include "config/CFileUtil.h"

#include <map>
#include <string>

// One INI value.
struct SDataContent
{
    enum
    {
        TYPE_INT = 1,
        TYPE_TEXT = 4,
    };

    int type = 0;     // TYPE_INT, TYPE_TEXT or 0 when cleared
    int size = 0;     // 4 for an integer, text length + 1 for a text
    int number = 0;   // the value of an integer
    std::string text; // the value of a text

    void clear();
};

// The settings file: "[SECTION]" headers and "key=value" entries on lines ending with CR LF.
// A value of digits only is an integer, anything else (a signed number too) a text.
class CIniReader : public CFileUtil
{
public:
    using Section = std::map<std::string, SDataContent>;

    using CFileUtil::CFileUtil;

    // Reads the file, or when it cannot be read the same name with the extension "ine",
    // then parses it. False (settings unchanged) when neither can be read.
    [[nodiscard]] bool ReadFile(basic_path<char> path) override;
    // Parses bytes in memory as the content of a settings file (deciphered when marked).
    [[nodiscard]] bool ReadText(const char* data, int length);
    // Parses the buffer (a text ending with CR LF NUL), replacing every setting read before.
    void Translate();

    // `def` when the section or key is empty or missing, or the value is a text.
    int getInt(const std::string& section, const std::string& key, int def) const;
    // The text value; empty when the section, the key or a text value is missing.
    std::string getString(const std::string& section, const std::string& key) const;

    const std::map<std::string, Section>& GetSections() const { return m_sections; }

private:
    const SDataContent* Find(const std::string& section, const std::string& key) const;

    std::map<std::string, Section> m_sections;
};
