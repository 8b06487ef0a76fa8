// Built with nothing but the flags pkg-config gives for vcl.
#include <vcl/Classes.h>

#include <iostream>

int main() {
    vcl::TComponent owner(nullptr);
    auto* child = new vcl::TComponent(&owner);
    child->SetName("Child");
    if (owner.FindComponent("CHILD") != child) return 1;
    if (vcl::FindClass("TComponent") != vcl::TComponent::StaticClass()) return 1;
    // A program without resources finds none of anybody else's.
    if (vcl::FindResource(vcl::HInstance(), "GREETING", vcl::RT_RCDATA)) return 1;
    std::cout << "pkg-config consumer ran\n";
    return 0;
}
