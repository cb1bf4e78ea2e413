#pragma once

#include <string>

// A file path value: '/' separates the parts (a '\' is turned into '/' on construction).
template <class CharT> class basic_path
{
public:
    using string_type = std::basic_string<CharT>;

    basic_path() = default;
    basic_path(const CharT* text) : m_path(text != nullptr ? text : string_type()) { normalize(); }
    basic_path(const string_type& text) : m_path(text) { normalize(); }

    bool empty() const { return !m_valid || m_path.empty(); }
    const string_type& string() const { return m_valid ? m_path : Empty(); }
    const CharT* c_str() const { return string().c_str(); }

    basic_path& normalize()
    {
        for (auto& c : m_path)
            if (c == CharT('\\'))
                c = CharT('/');
        return *this;
    }

    // The text after the last '/', or the whole text.
    string_type getFileName() const
    {
        const string_type& text = string();
        auto slash = text.rfind(CharT('/'));
        return slash == string_type::npos ? text : text.substr(slash + 1);
    }

    // The text after the last '.' of the file name; empty without one.
    string_type getFileExt() const
    {
        const string_type& text = string();
        auto dot = ExtDot();
        return dot == string_type::npos ? string_type() : text.substr(dot + 1);
    }

    // Replaces the extension of the file name by `ext` and returns the new text; without a
    // '.' in the file name the path is left as it is and the result is empty.
    string_type setFileExt(const string_type& ext)
    {
        auto dot = ExtDot();
        if (dot == string_type::npos)
            return string_type();
        m_path.replace(dot + 1, string_type::npos, ext);
        return m_path;
    }

    // A path beginning with "/" or "assets/" as it is; any other resolved through the engine's
    // search paths, or as it is when none of them holds the file (so opening it still fails).
    basic_path getFullPath() const;

private:
    static const string_type& Empty()
    {
        static const string_type s_empty;
        return s_empty;
    }

    typename string_type::size_type ExtDot() const
    {
        const string_type& text = string();
        auto dot = text.rfind(CharT('.'));
        auto slash = text.rfind(CharT('/'));
        if (dot == string_type::npos || (slash != string_type::npos && dot < slash))
            return string_type::npos;
        return dot;
    }

    string_type m_path;
    bool m_valid = true; // false reads as an empty path
};

template <> basic_path<char> basic_path<char>::getFullPath() const;
