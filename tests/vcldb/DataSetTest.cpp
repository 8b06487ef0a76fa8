#include <vcldb/DB.h>

#include <gtest/gtest.h>

using namespace vcl;

TEST(Smoke, Opens) {
    TMemDataSet ds(nullptr);
    ds.FieldDefs()->Add("ID", TFieldType::ftInteger);
    ds.CreateDataSet();
    EXPECT_TRUE(ds.Active());
}
