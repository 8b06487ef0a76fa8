/*
 * Reads text forms that are expected to fail and checks the exception's message, its class and
 * what the failure leaves behind. The fixture test walks the directory of broken forms, sends each
 * .vfm file through ReadError and compares what follows the file name with the Expected table. The
 * other tests build their texts inline to cover exception classes, a read into an existing root,
 * and nesting depth. TSampleWidget::Instances ties them together: compared before and after a
 * read, it shows whether a half-built tree was freed.
 */
#include "TextFormClasses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>

using namespace vcl;
using namespace formtest;

namespace {

const std::filesystem::path BrokenDir =
    std::filesystem::path(VELTA_SOURCE_DIR) / "tests/forms/broken";

// What each broken form must say, after "NAME.vfm:".
const std::map<String, String> Expected = {
    {"unknown-class", "2: Class TNoSuchClass not found"},
    {"unknown-property", "3: Property Foo does not exist"},
    {"unknown-sub-property", "2: Property Font.Foo does not exist"},
    {"invalid-value", "2: Invalid property value"},
    {"out-of-range", "2: Invalid property value"},
    {"unknown-enum", "2: Invalid property value"},
    {"unknown-set-element", "2: Invalid property value"},
    {"missing-method", "3: Method 'NoSuchHandler' not found"},
    {"wrong-handler-signature", "2: Incompatible event handler 'Resize'"},
    {"unterminated-string", "2: Unterminated string"},
    {"unexpected-end-of-file", "3: Unexpected end of file"},
    {"setter-rejects", "3: Width must not be negative"},
    {"unknown-reference", "4: Component 'Nobody' not found"},
    {"duplicate-name", "4: A component named Button1 already exists"},
    {"invalid-character", "2: Invalid character '%'"},
    {"odd-binary-digits", "3: Invalid binary value"},
    {"item-expected", "3: 'item' expected"},
    {"not-a-component-class", "2: Class TStringList is not a component class"},
    {"equals-expected", "2: '=' expected"},
    {"text-after-end", "3: End of file expected"},
    {"invalid-number", "2: Invalid number"},
    {"read-only", "3: Property Edit is read-only"},
    {"string-list-value", "4: Invalid property value"},
    {"reference-in-item", "4: Component 'Nobody' not found"},
    {"field-of-another-class", "2: Field Panel1 of TSampleForm cannot hold a TSampleWidget"},
    {"object-expected", "1: 'object' expected"},
    {"empty", "1: Unexpected end of file"},
    {"invalid-character-code", "2: Invalid character code"},
};

// Gives the exception's message, or an empty string when the file reads without error; the
// caller's prefix check then fails on that empty string, so a form that wrongly loads is still
// reported.
String ReadError(const std::filesystem::path& File) {
    int before = TSampleWidget::Instances;
    String message;
    try {
        // A root that does get read is deleted at once, so the instance count below stays balanced
        // in that case too.
        delete ReadComponentFile(File.string());
    } catch (const Exception& e) {
        message = e.Message();
    }
    EXPECT_EQ(TSampleWidget::Instances, before) << File << " left components behind";
    return message;
}

} // namespace

TEST(TextFormErrors, EveryBrokenFormNamesFileLineAndFault) {
    std::size_t seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BrokenDir)) {
        if (entry.path().extension() != ".vfm") continue;
        ++seen;
        String stem = entry.path().stem().string();
        String message = ReadError(entry.path());
        String prefix = entry.path().string() + ":";
        // rfind with position 0 can match only at the start, so this is a starts-with test. It has
        // to be an ASSERT: substr below throws when the message is shorter than the prefix.
        ASSERT_EQ(message.rfind(prefix, 0), 0u) << stem << ": " << message;
        String rest = message.substr(prefix.size());
        EXPECT_TRUE(std::regex_match(rest, std::regex("[0-9]+: .+"))) << message;
        auto it = Expected.find(stem);
        if (it != Expected.end())
            EXPECT_EQ(rest, it->second) << stem;
        else
            ADD_FAILURE() << stem << " has no expected message: " << rest;
    }
    // The branch above catches a file without a table entry; this count catches the reverse, an
    // entry whose file is gone.
    EXPECT_EQ(seen, Expected.size());
}

TEST(TextFormErrors, KindsOfError) {
    // Names the first handler that matches, tried from top to bottom. An exception of another type
    // leaves the lambda and fails the test.
    auto kindOf = [](const char* Text) -> String {
        try {
            delete ReadComponentText(Text, "k.vfm");
        } catch (const EClassNotFound&) {
            return "EClassNotFound";
        } catch (const EReadError&) {
            return "EReadError";
        } catch (const EParserError&) {
            return "EParserError";
        }
        return "none";
    };
    EXPECT_EQ(kindOf("object F: TNoSuch\nend\n"), "EClassNotFound");
    EXPECT_EQ(kindOf("object F: TSampleForm\n  Foo = 1\nend\n"), "EReadError");
    EXPECT_EQ(kindOf("object F: TSampleForm\n  Caption = 'x\nend\n"), "EParserError");
}

TEST(TextFormErrors, FailedReadIntoExistingRootKeepsRootAndForgetsWhatItMade) {
    TSampleForm form(nullptr);
    // Counted after form exists, so the root itself is part of the baseline and must survive the
    // failed read.
    int before = TSampleWidget::Instances;
    EXPECT_THROW(ReadComponentText(&form,
                                   "object Form1: TSampleForm\n"
                                   "  object Button1: TSampleWidget\n"
                                   "  end\n"
                                   "  object Panel1: TSamplePanel\n"
                                   "    OnChange = Missing\n"
                                   "  end\n"
                                   "end\n",
                                   "f.vfm"),
                 EReadError);
    EXPECT_EQ(TSampleWidget::Instances, before);
    EXPECT_EQ(form.ComponentCount(), 0);
    // Button1 was complete before Panel1's handler failed to resolve, so its field may already
    // have been set; left uncleared it would point to a freed widget.
    EXPECT_EQ(form.Button1, nullptr);
    EXPECT_EQ(form.Panel1, nullptr);
    EXPECT_FALSE(form.IsLoading());
    EXPECT_FALSE(form.ComponentState().Contains(TComponentStateFlag::csReading));
    EXPECT_EQ(form.LoadedCalls, 0);
}

TEST(TextFormErrors, NestingHasALimit) {
    // Puts one object on each line, so the line number equals the nesting level. Just the root has
    // a name, which keeps duplicate names out of the test.
    auto nested = [](int Depth) {
        String text;
        for (int i = 0; i < Depth; ++i)
            text += i == 0 ? "object F: TSampleForm\n" : "object TSampleWidget\n";
        for (int i = 0; i < Depth; ++i)
            text += "end\n";
        return text;
    };
    delete ReadComponentText(nested(200), "deep.vfm");
    int before = TSampleWidget::Instances;
    try {
        delete ReadComponentText(nested(100000), "deep.vfm");
        ADD_FAILURE();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "deep.vfm:257: Components nest too deep");
    }
    EXPECT_EQ(TSampleWidget::Instances, before);
}
