/*
 * Gives each test a temporary folder of its own that serves as both resource root and save
 * location. SetUp redirects XDG_DATA_HOME and the bundle roots there and drops the UserDefault
 * instance and the file cache, so nothing read earlier leaks in; TearDown puts the old settings
 * back and deletes the folder. Tests add files with writeFile and then load them by bare name.
 */
#pragma once
// A private resource folder and save store for the CSV tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../../../engine/platform/ScopedEnvironment.h"
#include "base/AutoreleasePool.h"
#include "base/UserDefault.h"
#include "platform/FileUtils.h"
#include "platform/linux/FileUtilsLinux.h"

class CsvFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests running side by side in separate processes
        // out of each other's files.
        m_dir = std::filesystem::temp_directory_path() /
            ("csvtest-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "data");
        m_xdg.emplace("XDG_DATA_HOME", (m_dir / "data").string());
        // Must follow the change of the variable: the next getInstance() then builds the store
        // anew under the new path.
        e2d::UserDefault::destroyInstance();
        m_oldRoots = e2d::FileUtilsLinux::getBundleRoots();
        e2d::FileUtilsLinux::setBundleRoots({m_dir.string()});
        e2d::FileUtils::getInstance()->purgeCachedEntries();
    }

    void TearDown() override
    {
        e2d::UserDefault::destroyInstance();
        e2d::FileUtilsLinux::setBundleRoots(m_oldRoots);
        e2d::FileUtils::getInstance()->purgeCachedEntries();
        m_xdg.reset();
        std::filesystem::remove_all(m_dir);
    }

    void writeFile(const std::string& name, const std::string& bytes)
    {
        std::ofstream out(m_dir / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    void removeFile(const std::string& name) { std::filesystem::remove(m_dir / name); }

    e2d::AutoreleasePool m_pool{"csv test"};
    std::filesystem::path m_dir;
    std::vector<std::string> m_oldRoots;
    std::optional<e2dtest::ScopedEnvironmentVariable> m_xdg;
};
