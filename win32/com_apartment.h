// Win32 front-end: COM for the program's window thread, from its start to its end: the shell's
// file opening and the open dialog need it, and each call initialising it on its own would leave
// the thread's apartment to whichever came first.
#pragma once

#include <objbase.h>

namespace kestrin::win32 {

class ComApartment {
public:
    ComApartment() : initialised_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComApartment() {
        if (initialised_) ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialised_;
};

}  // namespace kestrin::win32
