#pragma once

#include "settings/IniFile.h"

// Runs hook before every read of a settings file while it lives (see TIniFile::SetReadHook):
// a check that fails, or a throw, still takes the hook away, so no later test reads through it.
class ScopedReadHook {
public:
    explicit ScopedReadHook(TIniFile::ReadHook hook) { TIniFile::SetReadHook(std::move(hook)); }
    ~ScopedReadHook() { TIniFile::SetReadHook({}); }
    ScopedReadHook(const ScopedReadHook &) = delete;
    ScopedReadHook &operator=(const ScopedReadHook &) = delete;
};
