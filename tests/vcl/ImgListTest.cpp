/*
 * Checks an image list by what comes out of it: images go in as bitmaps or PNGs and are judged by
 * pixels drawn on a green pad or read back with GetBitmap. Green on the pad means that the image
 * let the background through. Change links are followed by recording their calls, and the binary
 * property is replayed from one list to another through TCaptureFiler, then once through a text
 * form. Pixels are written 0xAARRGGBB, so clRed reads back as 0xFFFF0000.
 */
#include "GraphicsTestSupport.h"

#include <vcl/Classes.h>
#include <vcl/ImgList.h>

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// A bitmap of W x H in one colour, with an optional second colour in its left half.
std::unique_ptr<TBitmap> Solid(Integer W, Integer H, TColor Color) {
    auto b = std::make_unique<TBitmap>(W, H);
    b->Canvas()->Brush()->SetColor(Color);
    b->Canvas()->FillRect(Rect(0, 0, W, H));
    return b;
}

// A green pad, to see what an image leaves showing.
struct TDrawPad : vcl::test::TPad {
    TDrawPad() : TPad(40, 20, 0xFF00FF00) {}
};

using vcl::test::TCaptureFiler;

} // namespace

TEST(ImgList, SizeDefaultsAndChangingItClears) {
    TImageList list(nullptr);
    EXPECT_EQ(list.Width(), 16);
    EXPECT_EQ(list.Height(), 16);
    EXPECT_EQ(list.Count(), 0);
    // The bitmap is a temporary, freed at the end of the statement, so the list has to keep its
    // own copy of the pixels.
    list.Add(Solid(16, 16, clRed).get(), nullptr);
    EXPECT_EQ(list.Count(), 1);
    list.SetWidth(24);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Width(), 24);
    EXPECT_THROW(list.SetHeight(0), EInvalidOperation);
    // Has to agree with the size a new list starts with, since a value equal to the default may be
    // left out when streaming.
    EXPECT_EQ(GetPropInfo(&list, "Width")->Default, 16);
    EXPECT_EQ(GetPropInfo(&list, "Height")->Default, 16);
    EXPECT_NE(GetClass("TImageList"), nullptr);
}

TEST(ImgList, AddSplitsStripsAndHonoursMasks) {
    TImageList list(nullptr);
    list.SetSize(4, 4);
    EXPECT_EQ(list.Add(Solid(4, 4, clRed).get(), nullptr), 0);
    // 12 / 4 gives three images, at 1 to 3; Add answers the index of the first and the count
    // becomes 4.
    EXPECT_EQ(list.Add(Solid(12, 4, clBlue).get(), nullptr), 1); // three images
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Add(nullptr, nullptr), -1);

    auto mask = Solid(4, 4, clBlack);
    mask->Canvas()->Brush()->SetColor(clWhite);
    mask->Canvas()->FillRect(Rect(0, 0, 2, 4)); // left half transparent
    // The mask's white columns 0 and 1 let the pad show, and its black ones keep the red.
    const Integer masked = list.Add(Solid(4, 4, clRed).get(), mask.get());
    TDrawPad pad;
    list.Draw(&pad.Canvas, 0, 0, masked);
    EXPECT_EQ(pad.Surface.Pixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(pad.Surface.Pixel(2, 1), 0xFFFF0000u);

    auto two = Solid(4, 4, clBlue);
    two->Canvas()->Brush()->SetColor(clYellow);
    two->Canvas()->FillRect(Rect(0, 0, 4, 2));
    // Yellow fills rows 0 and 1 and is the key, so row 0 shows the pad and row 3 stays blue.
    const Integer keyed = list.AddMasked(two.get(), clYellow);
    const Integer corner = list.AddMasked(two.get(), clDefault); // bottom-left: blue
    TDrawPad a, b;
    list.Draw(&a.Canvas, 0, 0, keyed);
    list.Draw(&b.Canvas, 0, 0, corner);
    EXPECT_EQ(a.Surface.Pixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(a.Surface.Pixel(0, 3), 0xFF0000FFu);
    EXPECT_EQ(b.Surface.Pixel(0, 0), 0xFFFFFF00u);
    EXPECT_EQ(b.Surface.Pixel(0, 3), 0xFF00FF00u);
}

TEST(ImgList, PngDataKeepsItsAlpha) {
    TPngImage png;
    png.SetSize(16, 16);
    for (Integer y = 0; y < 16; ++y)
        for (Integer x = 0; x < 16; ++x)
            png.ScanLine(y)[x] = x < 8 ? 0x80FF0000u : 0u;
    const auto data = png.SaveToData();
    TImageList list(nullptr);
    EXPECT_EQ(list.AddPng(data.data(), data.size()), 0);
    TDrawPad pad;
    // Drawn at (2, 1), so pad column 2 is image column 0, half red, and pad column 12 is image
    // column 10, which is clear.
    list.Draw(&pad.Canvas, 2, 1, 0);
    // Alpha 0x80 is 128 of 255: red gives 255 * 128 / 255 = 128 (0x80), and the green behind keeps
    // 127 (0x7F).
    EXPECT_EQ(pad.Surface.Pixel(2, 1), 0xFF807F00u); // half red over green
    EXPECT_EQ(pad.Surface.Pixel(12, 1), 0xFF00FF00u);
    EXPECT_THROW(list.AddPng("junk", 4), EInvalidGraphic);
    EXPECT_EQ(list.Count(), 1);
}

TEST(ImgList, DisabledDrawIsGreyAndLighterAndBadIndexesDrawNothing) {
    TImageList list(nullptr);
    list.Add(Solid(16, 16, static_cast<TColor>(RGB(200, 40, 40))).get(), nullptr);
    TDrawPad normal, disabled;
    list.Draw(&normal.Canvas, 0, 0, 0, true);
    list.Draw(&disabled.Canvas, 0, 0, 0, false);
    const TPixel n = normal.Surface.Pixel(5, 5), d = disabled.Surface.Pixel(5, 5);
    EXPECT_EQ(n, 0xFFC82828u);
    EXPECT_NE(d, n);
    EXPECT_EQ((d >> 16) & 0xFF, d & 0xFF); // grey
    EXPECT_EQ((d >> 8) & 0xFF, d & 0xFF);
    // The usual luma weights: (59800 + 23480 + 4560) / 1000 = 87. The disabled image has to be
    // brighter than that.
    const TPixel lum = (200 * 299 + 40 * 587 + 40 * 114) / 1000;
    EXPECT_GT(d & 0xFF, lum); // lighter than its plain grey
    // With one image only index 0 exists, so -1 and 1 are the nearest misses on either side.
    for (Integer bad : {-1, 1, 1000, INT32_MIN}) {
        TDrawPad pad;
        list.Draw(&pad.Canvas, 0, 0, bad);
        list.Draw(&pad.Canvas, 0, 0, bad, false);
        EXPECT_TRUE(pad.Untouched()) << bad;
    }
    list.Draw(nullptr, 0, 0, 0);
}

TEST(ImgList, ReplaceDeleteClearAndGetBitmap) {
    TImageList list(nullptr);
    list.SetSize(2, 2);
    list.Add(Solid(6, 2, clRed).get(), nullptr);
    list.Replace(1, Solid(2, 2, clBlue).get(), nullptr);
    TBitmap out;
    ASSERT_TRUE(list.GetBitmap(1, &out));
    EXPECT_EQ(out.ScanLine(0)[0], 0xFF0000FFu);
    // The images after the deleted one move down, so the blue one goes from 1 to 0.
    list.Delete(0);
    ASSERT_TRUE(list.GetBitmap(0, &out));
    EXPECT_EQ(out.ScanLine(0)[0], 0xFF0000FFu);
    EXPECT_EQ(list.Count(), 2);
    // Two images are left, so 2 is one past the end. Delete and Replace raise here, while
    // GetBitmap answers false.
    EXPECT_THROW(list.Delete(2), EListError);
    EXPECT_THROW(list.Replace(-1, &out, nullptr), EListError);
    EXPECT_FALSE(list.GetBitmap(5, &out));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(ImgList, ChangeLinksNotifyWithTheListAndUnlinkFromEitherSide) {
    auto list = std::make_unique<TImageList>(nullptr);
    TChangeLink link;
    std::vector<TObject*> senders;
    link.SetOnChange([&](TObject* Sender) { senders.push_back(Sender); });
    list->RegisterChanges(&link);
    EXPECT_EQ(link.Sender(), list.get());
    list->Add(Solid(16, 16, clRed).get(), nullptr);         // 1
    list->Replace(0, Solid(16, 16, clBlue).get(), nullptr); // 2
    list->AddMasked(Solid(16, 16, clBlue).get(), clRed);    // 3
    list->Delete(0);                                        // 4
    list->Clear();                                          // 5
    list->Clear();                                          // nothing changes
    list->SetSize(24, 24);                                  // 6
    list->SetSize(24, 24);                                  // nothing changes
    // Six entries, one for each call that changed something, with the list itself as sender; the
    // two calls that change nothing add none.
    EXPECT_EQ(senders, std::vector<TObject*>(6, list.get()));

    list->UnRegisterChanges(&link);
    EXPECT_EQ(link.Sender(), nullptr);
    list->SetWidth(8);
    EXPECT_EQ(senders.size(), 6u);

    {
        TChangeLink shortLived;
        list->RegisterChanges(&shortLived);
    } // freed: it leaves the list
    // Would call a link that no longer exists if its destructor had not taken it off the list.
    list->SetWidth(9);

    list->RegisterChanges(&link);
    TImageList other(nullptr);
    // A link follows one list at a time, so registering it here takes it off the first.
    other.RegisterChanges(&link); // moves
    EXPECT_EQ(link.Sender(), &other);
    list->SetWidth(10);
    EXPECT_EQ(senders.size(), 6u);
    other.SetWidth(10);
    EXPECT_EQ(senders.back(), &other);

    auto gone = std::make_unique<TImageList>(nullptr);
    TChangeLink watcher;
    gone->RegisterChanges(&watcher);
    // The list clears Sender as it goes, so the link is not left with a pointer to a freed list.
    gone.reset(); // the list goes first
    EXPECT_EQ(watcher.Sender(), nullptr);
}

TEST(ImgList, ImagesStreamAsBinaryData) {
    TImageList list(nullptr);
    list.SetSize(3, 2);
    TCaptureFiler empty;
    list.DefineProperties(empty);
    EXPECT_EQ(empty.Name, "Bitmap");
    EXPECT_FALSE(empty.Has);
    // Colours differ with i, so images that come back in a wrong order are noticed.
    for (int i = 0; i < 20; ++i)
        list.Add(Solid(3, 2, static_cast<TColor>(RGB(i * 10, 0, 255 - i))).get(), nullptr);
    TPngImage png;
    png.SetSize(3, 2);
    png.ScanLine(1)[2] = 0x40102030;
    list.AddImage(&png);

    TCaptureFiler out;
    list.DefineProperties(out);
    ASSERT_TRUE(out.Has);
    TMemoryStream data;
    out.Write(data);

    TImageList back(nullptr);
    TChangeLink link;
    int changes = 0;
    link.SetOnChange([&](TObject*) { ++changes; });
    back.RegisterChanges(&link);
    TCaptureFiler in;
    back.DefineProperties(in);
    data.SetPosition(0);
    in.Read(data);
    // The whole load of 21 images counts as one change.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(back.Width(), 3);
    EXPECT_EQ(back.Height(), 2);
    ASSERT_EQ(back.Count(), 21);
    for (Integer i = 0; i < 21; ++i) {
        TBitmap a, b;
        list.GetBitmap(i, &a);
        back.GetBitmap(i, &b);
        for (Integer y = 0; y < 2; ++y)
            for (Integer x = 0; x < 3; ++x)
                EXPECT_EQ(a.ScanLine(y)[x], b.ScanLine(y)[x]) << i;
    }

    // Broken data is refused and the list keeps its images.
    const Byte junk[] = {'V', 'I', 'L', '1', 3, 0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0, 1, 2, 3};
    TMemoryStream bad;
    bad.WriteBuffer(junk, sizeof junk);
    bad.SetPosition(0);
    // The same callback now runs on a list that already holds images, which a refused load must
    // leave as they were.
    EXPECT_THROW(in.Read(bad), EInvalidGraphic);
    EXPECT_EQ(back.Count(), 21);
}

TEST(ImgList, IsAComponentThatSendsFreeNotification) {
    struct TWatcher : TComponent {
        using TComponent::TComponent;
        TComponent* Watched = nullptr;
        void Notification(TComponent* AComponent, TOperation Operation) override {
            TComponent::Notification(AComponent, Operation);
            if (Operation == TOperation::opRemove && AComponent == Watched) Watched = nullptr;
        }
    } watcher(nullptr);
    auto list = std::make_unique<TImageList>(nullptr);
    watcher.Watched = list.get();
    // Neither component owns the other, so the watcher has to ask to be told when the list is
    // freed.
    list->FreeNotification(&watcher);
    list.reset();
    EXPECT_EQ(watcher.Watched, nullptr);
}

TEST(ImgList, ImagesTravelThroughATextForm) {
    TComponent root(nullptr);
    root.SetName("Form1");
    auto* list = new TImageList(&root);
    list->SetName("Images1");
    list->SetSize(8, 8);
    // 16 / 8 gives two images; the drawing below uses the second.
    list->Add(Solid(16, 8, clRed).get(), nullptr);
    const String text = WriteComponentText(&root);
    EXPECT_NE(text.find("Width = 8"), String::npos) << text;
    EXPECT_NE(text.find("Bitmap = {"), String::npos) << text;
    std::unique_ptr<TComponent> back(ReadComponentText(text, "images.vfm"));
    auto* read = As<TImageList>(back->FindComponent("Images1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Width(), 8);
    ASSERT_EQ(read->Count(), 2);
    TDrawPad pad;
    read->Draw(&pad.Canvas, 0, 0, 1);
    EXPECT_EQ(pad.Surface.Pixel(7, 7), 0xFFFF0000u);
}
