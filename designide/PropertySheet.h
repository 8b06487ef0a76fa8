// TPropertySheet: the property inspector's model over a designer's selection. Rows
// are the editors GetComponentProperties gives, with their sub-properties below
// them; a row is named by its path (Font.Size). Changes go through the
// designer's undo commands.
#pragma once

#include "designide/DesignIntf.h"

namespace vcl {

class TCanvas;
class TFormDesigner;

struct TPropertySheetRow {
    String Path; // Font.Size
    Integer Level = 0;
    IPropertyPtr Editor;
};

class TPropertySheet {
public:
    explicit TPropertySheet(TFormDesigner& Designer) : FDesigner(Designer) {}

    // The rows for Items (the selection when empty): the properties tab, or the
    // events tab with Events.
    std::vector<TPropertySheetRow> Rows(const std::vector<TPersistent*>& Items,
                                        bool Events = false);
    // The editor of the row Path; raises EPropertyError "Unknown property: 'PATH'".
    IPropertyPtr Find(const std::vector<TPersistent*>& Items, const String& Path);

    // The value list in the order the inspector shows it: sorted with paSortList.
    static std::vector<String> Values(const IPropertyPtr& Editor);
    // Sets the value from text as one undo command of each selected component's
    // own old and new value. Typing: a value typed live, a keystroke at a time;
    // the keystrokes on the same property, unsealed, merge into one command.
    void SetValue(const std::vector<TPersistent*>& Items, const String& Path, const String& Value,
                  bool Typing = false);
    // The editor's Edit (its dialog) as one undo command.
    void Edit(const std::vector<TPersistent*>& Items, const String& Path);

    // The inspector's row height on Canvas (its font's line and a little room).
    static Integer RowHeight(TCanvas* Canvas);
    // The size of a list entry: the inspector's proposal (the text's width, the
    // row height), then the editor's ListMeasureWidth and ListMeasureHeight.
    static TSize MeasureValue(const IPropertyPtr& Editor, const String& Value, TCanvas* Canvas,
                              TSize& Proposed);
    // Draws a list entry: the editor's ListDrawValue, or the default text.
    static void DrawValue(const IPropertyPtr& Editor, const String& Value, TCanvas* Canvas,
                          const TRect& Rect, bool Selected);

private:
    std::vector<TPersistent*> Targets(const std::vector<TPersistent*>& Items) const;
    TFormDesigner& FDesigner;
};

} // namespace vcl
