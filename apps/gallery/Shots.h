// Pictures of the gallery's pages, rendered by the headless window system.
#pragma once

#include <filesystem>
#include <vector>

class TMainForm;

namespace gallery {

// Shows Form and saves every page as Folder/gallery-KEY.png (the folder is made
// when missing); answers the files in page order. Needs the headless window
// system. Raises vcl::EFCreateError when a file cannot be written.
std::vector<std::filesystem::path> SavePageShots(TMainForm& Form,
                                                 const std::filesystem::path& Folder);

} // namespace gallery
