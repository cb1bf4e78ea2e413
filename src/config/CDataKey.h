#pragma once

// The key of the data-file cipher (shipped tables, settings and the saved player file).
// The environment variable SWEETNINE_DATA_KEY, when set and not empty, replaces the default
// so a build with re-keyed content can be tested without a rebuild.
class CDataKey
{
public:
    // Zero-terminated, never null or empty; stays valid for the rest of the run.
    static const char* Get();
    static const char* GetDefault();
};
