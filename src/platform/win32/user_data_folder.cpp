// user_data_folder.cpp -- the user's data folder on Windows: the known folder Local AppData.
#include "platform/user_data_folder.h"

#include "platform/win32/windows_api.h"

#include <knownfolders.h>
#include <shlobj.h>

#include "platform/win32/wide_text.h"

namespace platform {

const char kUserDataFolderHelp[] = "%LOCALAPPDATA%";

bool UserDataFolder(std::filesystem::path& folder, std::string& error) {
  wchar_t* path = nullptr;
  const HRESULT result = SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &path);
  if (SUCCEEDED(result)) folder = path;
  CoTaskMemFree(path);  // allocated even when the call fails
  if (FAILED(result)) {
    error = "Windows names no local application data folder: " + SystemErrorText(static_cast<unsigned long>(result));
    return false;
  }
  return true;
}

// State and data alike live in the local application data folder.
bool UserStateFolder(std::filesystem::path& folder, std::string& error) { return UserDataFolder(folder, error); }

}  // namespace platform
