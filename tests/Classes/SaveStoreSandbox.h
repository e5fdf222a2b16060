#pragma once
// Keeps a whole test binary's save store (and caches) in a temporary folder: building the
// game tables writes saved keys, which must never reach the user's documents folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/userdata/TempFolders.h"

class SaveStoreSandbox : public ::testing::Environment {
public:
    explicit SaveStoreSandbox(std::string name) : m_name(std::move(name)) {}
    void SetUp() override { m_folders = std::make_unique<TempFolders>(m_name); }
    void TearDown() override { m_folders.reset(); }

private:
    std::string m_name;
    std::unique_ptr<TempFolders> m_folders;
};
