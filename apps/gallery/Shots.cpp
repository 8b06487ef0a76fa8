/*
 * Saves a PNG of each gallery page by showing the pages in turn in one window and copying the
 * pixels the headless window system presented for it. SavePageShots makes the folder, shows the
 * form, and for each page switches to it, lets the application handle its messages and hands the
 * form to SaveWindowPng. The page that was active at the start is shown again at the end.
 */
#include "Shots.h"

#include "MainForm.h"

#include <vcl/Graphics.h>
#include <vcl/backend/Headless.h>

#include <algorithm>

namespace gallery {

using namespace vcl;

namespace {

void SaveWindowPng(TCustomForm& Form, const std::filesystem::path& File) {
    const TSurface& s = Headless().Presented(Form.Handle());
    TPngImage png;
    png.SetSize(s.Width(), s.Height());
    // The window's pixels carry no alpha worth keeping: the picture is opaque.
    for (Integer y = 0; y < s.Height(); ++y)
        std::transform(s.Pixels() + static_cast<std::ptrdiff_t>(y) * s.Width(),
                       s.Pixels() + static_cast<std::ptrdiff_t>(y + 1) * s.Width(), png.ScanLine(y),
                       [](TPixel p) { return p | 0xFF000000u; });
    png.SaveToFile(File.string());
}

} // namespace

std::vector<std::filesystem::path> SavePageShots(TMainForm& Form,
                                                 const std::filesystem::path& Folder) {
    std::error_code error;
    std::filesystem::create_directories(Folder, error);
    if (error)
        throw EFCreateError("Cannot create the folder \"" + Folder.string() +
                            "\": " + error.message());
    Form.Show();
    TFrame* shown = Form.ActivePage();
    std::vector<std::filesystem::path> files;
    for (TFrame* page : Form.Pages()) {
        Form.ShowPage(page);
        // Handles the waiting messages before the pixels are read; without this the picture could
        // still show the page before.
        Application->ProcessMessages();
        files.push_back(Folder / ("gallery-" + TMainForm::PageKey(page) + ".png"));
        SaveWindowPng(Form, files.back());
    }
    Form.ShowPage(shown);
    return files;
}

} // namespace gallery
