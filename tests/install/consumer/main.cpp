// A program built with find_package(VeltaSamples): components, the class
// registry and its own embedded resources.
#include <vcl/Classes.h>

#include <iostream>

int main() {
    vcl::TComponent owner(nullptr);
    auto* child = new vcl::TComponent(&owner);
    child->SetName("Child");
    if (owner.FindComponent("CHILD") != child) return 1;
    if (vcl::FindClass("TComponent") != vcl::TComponent::StaticClass()) return 1;

    vcl::TResourceStream greeting(vcl::HInstance(), "GREETING", vcl::RT_RCDATA);
    if (greeting.ReadAll() != "Hello from an installed tree\n") return 1;
    if (vcl::LoadResString(vcl::HInstance(), 1) != "Resources; of the consumer") return 1;
    std::cout << "consumer ran\n";
    return 0;
}
