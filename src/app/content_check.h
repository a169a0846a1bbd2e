// `rpg --check-content`: finds what the game would otherwise meet only at run time as a missing row, a
// missing or refused resource, a text without all five languages or a broken map template, and reports each
// fault as
// "<file>:<line>: error|warning: <message>" with the file relative to the asset root.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

enum class Severity { Error, Warning };

struct ContentFault {
  std::string file;  // relative to the asset root when it lies below it, else as given
  int line = 1;
  Severity severity = Severity::Error;
  std::string message;
};

// "<file>:<line>: error: <message>".
std::string formatFault(const ContentFault& fault);

// Loads every table from configDir (empty: <assets>/Config) and checks the tables, the resources they name
// and the map templates against each other and against the ids the rules fix. Faults come sorted by file and
// line.
std::vector<ContentFault> checkContent(const std::filesystem::path& assets,
                                       const std::filesystem::path& configDir = {});

// The command: one line per fault on `out`, a count on `err`. Returns the exit code: 0 without errors
// (warnings alone pass), 1 with errors, 2 when the asset folder does not exist.
int runContentCheck(const std::filesystem::path& assets, const std::filesystem::path& configDir,
                    std::ostream& out, std::ostream& err);

}  // namespace app
