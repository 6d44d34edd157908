// A main window created as the program creates it, over a registry that points at an
// existing (empty) FTP list file in a temporary directory, so no input box opens.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "FormHost.h"
#include "testkit/TestFiles.h"

namespace formtest {

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSettings_ = AppSettings;  // a test may change any of them
        iniPath_ = dir_.File("wcx_ftp.ini");
        WriteFileBytes(iniPath_, "[CONNECTIONS]\r\n");
        registry_.Set(kCurrentUserTC, dir_.Path(), ".\\wcx_ftp.ini");
        BeforeCreate();
        host_ = std::make_unique<TFormHost>();
    }
    void TearDown() override {
        host_.reset();
        AppSettings = savedSettings_;
    }
    // Runs before the window is made (settings to change, for instance).
    virtual void BeforeCreate() {}

    TFormAccess& Form() { return host_->Form(); }
    HWND Hwnd() { return host_->Hwnd(); }

    TTempDir dir_;
    std::string iniPath_;
    TGhislerRegistry registry_;
    std::unique_ptr<TFormHost> host_;
    TSettings savedSettings_;
};

}  // namespace formtest
