// A fresh temporary directory, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string Path(const std::string& name) const { return (path / name).string(); }
    std::string Dir() const { return path.string(); }

private:
    std::filesystem::path path;
};
