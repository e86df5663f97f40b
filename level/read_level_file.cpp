#include "read_level_file.h"

#include "load_level_file.h"

bool ReadLevelFile(const std::string& path, trLevel* level, ProblemList& problems, std::string* error) {
    if (LoadLevelFile(path.c_str(), level, problems) != 0) return true;
    // The reader says why, naming the file; without a reason, say so here.
    error->clear();
    for (const std::string& line : problems.Lines()) *error += (error->empty() ? "" : " ") + line;
    if (error->empty()) *error = "Cannot open \"" + path + "\".";
    return false;
}
