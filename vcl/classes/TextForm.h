// The text form format: reading and writing components, form resources, and any
// published property read and written as text in the form's own syntax.
//
//   object Form1: TForm1
//     Caption = 'Orders'
//     Font.Style = [fsBold]
//     object Edit1: TEdit
//       OnChange = EditChangeHandler
//     end
//   end
#pragma once

#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormSyntax.h"
#include "vcl/classes/FormText.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/classes/Resources.h"

namespace vcl {

// ---------------------------------------------------------------- forms

// Form text is UTF-8 (a byte order mark is skipped); text that is not UTF-8 is
// read as Windows-1252.
//
// Creates the component of the class the form names (found through the class
// registry), owned by Owner, and reads the form into it. FileName labels errors:
// EParserError, EReadError or EClassNotFound "FILE:LINE: message". A failed read
// destroys everything it created. Mode rmKeep reads users' forms, keeping what this
// program does not know (see TFormReadMode).
TComponent* ReadComponentText(const String& Text, const String& FileName,
                              TComponent* Owner = nullptr,
                              TFormReadMode Mode = TFormReadMode::rmStrict);
// Reads a form into an existing root (a frame or form under construction): the
// form's class must be the root's or an ancestor's.
void ReadComponentText(TComponent* Root, const String& Text, const String& FileName,
                       TFormReadMode Mode = TFormReadMode::rmStrict);
// The same for a form file (.vfm); a missing file raises EFOpenError.
TComponent* ReadComponentFile(const String& FileName, TComponent* Owner = nullptr,
                              TFormReadMode Mode = TFormReadMode::rmStrict);

// Root with its properties and children in the canonical layout, in UTF-8, or with
// Ascii, characters above 127 as #NNN codes.
String WriteComponentText(TComponent* Root, bool Ascii = false);
void WriteComponentFile(const String& FileName, TComponent* Root);

// ---------------------------------------------------------------- form resources

// Reads the form resource (RCDATA) ResName of Module into Instance, an existing
// root; errors are labelled with the resource's name. A missing resource raises
// EResNotFound "Resource X not found".
void ReadComponentRes(HINSTANCE Module, const String& ResName, TComponent* Instance);
// Reads the form resource of AClass into Instance (an AClass or a descendant):
// the one named after the class in upper case (TMVDBADDRESS_FRAME), in the module
// that defines the class. False when that module has none. A constructor runs
// after its ancestors' ones, so a frame or form class calls this in its own
// constructor with its own class, and its resource's "inherited" blocks find
// what the ancestors' resources made:
//   TMvDBAddress_Frame::TMvDBAddress_Frame(TComponent* AOwner) : TFrame(AOwner) {
//       InitComponentRes(this, vcl::ClassOf<TMvDBAddress_Frame>());
//       ...
bool InitComponentRes(TComponent* Instance, TClass AClass);
// Reads the form resources of Instance's class and of its ancestors below
// RootAncestor, ancestors first; for code that has an object built without them.
// False when none of these classes has one.
bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor);

// ---------------------------------------------------------------- property text

// The value of a published property in the form's syntax: 12, clRed, [fsBold],
// 'text', a component's name, an event's method name, nil, a string list as
// ('AK' 'AL'), a collection as <item ... end>; Lines.Count and Bars.Count are the
// number of lines or items. Path goes through
// sub-objects, owned components and collection items: Font.Style, Edit1.Text,
// Chart1.Bars[0].Value; component names are seen from Root (by default Instance).
// An unknown name raises EPropertyError "Unknown property: 'X'".
String GetPropText(TObject* Instance, const String& Path, TComponent* Root = nullptr);
// Sets the property from text in the same syntax; an invalid value raises
// EPropertyError with the reader's message.
void SetPropText(TObject* Instance, const String& Path, const String& Text,
                 TComponent* Root = nullptr);

} // namespace vcl
