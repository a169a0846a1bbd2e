/*
 * Runs the content checks and prints their faults. One Content object is built from the folders,
 * each check is run on it in turn, and the faults are taken from it at the end; runContentCheck
 * prints and counts them and turns the count into an exit code.
 */
#include "app/content_check.h"

#include <ostream>

#include "app/content_set.h"

namespace app {

std::string formatFault(const ContentFault& fault) {
  return fault.file + ":" + std::to_string(fault.line) + ": " +
         (fault.severity == Severity::Error ? "error: " : "warning: ") + fault.message;
}

std::vector<ContentFault> checkContent(const std::filesystem::path& assets,
                                       const std::filesystem::path& configDir) {
  content::Content content(assets, configDir);
  content::checkReferences(content);
  content::checkTexts(content);
  content::checkFixedIds(content);
  content::checkMaps(content);
  content::checkWarnings(content);
  return content.takeFaults();
}

int runContentCheck(const std::filesystem::path& assets, const std::filesystem::path& configDir,
                    std::ostream& out, std::ostream& err) {
  // With an error code, a folder that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec)) {
    err << "rpg: the asset folder " << assets.string() << " does not exist\n";
    return 2;
  }
  int errors = 0;
  int warnings = 0;
  for (const ContentFault& fault : checkContent(assets, configDir)) {
    out << formatFault(fault) << '\n';
    // The conditional yields the counter itself, so the increment lands on errors or warnings.
    ++(fault.severity == Severity::Error ? errors : warnings);
  }
  err << "rpg: content check: " << errors << (errors == 1 ? " error, " : " errors, ") << warnings
      << (warnings == 1 ? " warning\n" : " warnings\n");
  return errors == 0 ? 0 : 1;
}

}  // namespace app
