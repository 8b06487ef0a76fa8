/*
 * Fills the inspector's drop-down with field names: GetValues collects them through GetValueList,
 * which follows the edited object's data source to its data set.
 */
#include "VeltaSamplesVclDb_Design/MvFieldEditor.h"

#include <vcldb/DB.h>
#include <vcldb/db/FieldNames.h>

using namespace vcl;

VCL_IMPLEMENT_CLASS(TMvDataFieldProperty, "TMvDataFieldProperty", )

TPropertyAttributes TMvDataFieldProperty::GetAttributes() {
    return {TPropertyAttribute::paValueList, TPropertyAttribute::paMultiSelect,
            TPropertyAttribute::paSortList};
}

String TMvDataFieldProperty::GetDataSourcePropName() { return "DataSource"; }

void TMvDataFieldProperty::GetValueList(TStrings* List) {
    // The data source is found by property name, so a class that publishes it under another name
    // needs only GetDataSourcePropName overridden.
    auto* dataSource = As<TDataSource>(GetObjectProp(GetComponent(0), GetDataSourcePropName()));
    if (dataSource && dataSource->DataSet())
        GetFieldNamesWithoutOpening(dataSource->DataSet(), List);
}

void TMvDataFieldProperty::GetValues(const TGetStrProc& Proc) {
    TStringList values;
    GetValueList(&values);
    for (Integer i = 0; i < values.Count(); ++i)
        Proc(values[i]);
}
