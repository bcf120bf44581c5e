// Win32 front-end: COM and OLE for the program's window thread, from its start to its end: the
// shell's file opening and the open dialog need COM, drops through OLE need OLE on the thread of
// the window they land on, and each call initialising it on its own would leave the thread's
// apartment to whichever came first.
#pragma once

#include <objbase.h>
#include <ole2.h>

namespace kestrin::win32 {

class ComApartment {
public:
    ComApartment()
        : comInitialised_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))),
          oleInitialised_(SUCCEEDED(::OleInitialize(nullptr))) {}
    ~ComApartment() {
        if (oleInitialised_) ::OleUninitialize();
        if (comInitialised_) ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool comInitialised_;
    bool oleInitialised_;
};

}  // namespace kestrin::win32
