#include "output/OutputFile.h"

#include <cstring>

#include "files/PathNames.h"
#include "files/SafeFile.h"
#include "model/BiText.h"
#include "model/CodePage.h"

void SaveOutputFile(const std::string &path, const std::string &bytes) {
  const std::string folder = AbsoluteFolder(path);
  if (!IsFolder(folder)) {
    const std::string shown = Utf8Repaired(folder);
    throw TPlatorixError(TBiText{
        "Die Datei \"" + path + "\" kann nicht geschrieben werden: Der Ordner \"" + shown +
            "\" existiert nicht.",
        "Cannot write the file \"" + path + "\": the folder \"" + shown + "\" does not exist."});
  }
  if (const int err = TryWriteFileAtomic(path, bytes)) {
    const std::string why = std::strerror(err);
    throw TPlatorixError(TBiText{"Die Datei \"" + path + "\" kann nicht geschrieben werden: " + why,
                                 "Cannot write the file \"" + path + "\": " + why});
  }
}
