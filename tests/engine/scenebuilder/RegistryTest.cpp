// The loader registry: exact lookup, first registration wins, purge with and without release.
#include "base/AutoreleasePool.h"
#include "scenebuilder/NodeLoader.h"
#include "scenebuilder/NodeLoaderLibrary.h"

#include <gtest/gtest.h>

using scenebuilder::NodeLoader;
using scenebuilder::NodeLoaderLibrary;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    // The loader factories leave their objects in the autorelease pool, so clearing it after a
    // test drops those references before the next test starts.
    void TearDown() override { e2d::PoolManager::getInstance()->getCurrentPool()->clear(); }
};

TEST_F(RegistryTest, LookupIsExactAndTheFirstRegistrationWins)
{
    NodeLoaderLibrary* library = NodeLoaderLibrary::library();
    NodeLoader* first = NodeLoader::loader();
    NodeLoader* second = NodeLoader::loader();
    library->registerNodeLoader("E2DSprite", first);
    library->registerNodeLoader("E2DSprite", second);

    EXPECT_EQ(library->getNodeLoader("E2DSprite"), first);
    EXPECT_EQ(library->getNodeLoader("e2dsprite"), nullptr);
    EXPECT_EQ(library->getNodeLoader("E2DSprite "), nullptr);
    // Two holders: the pool, from the factory call, and the registry, which retained the loader
    // when it was registered.
    EXPECT_EQ(first->getReferenceCount(), 2u);
    EXPECT_EQ(second->getReferenceCount(), 1u) << "the second loader is not kept";
}

TEST_F(RegistryTest, PurgeReleasesOnlyWhenAsked)
{
    NodeLoaderLibrary* library = NodeLoaderLibrary::library();
    NodeLoader* loader = NodeLoader::loader();
    loader->retain(); // outlives both purges
    library->registerNodeLoader("A", loader);
    // purge(false) forgets the entry but leaves its reference on the loader, so the count stays at
    // 3 while the lookup already fails.
    library->purge(false);
    EXPECT_EQ(library->getNodeLoader("A"), nullptr);
    EXPECT_EQ(loader->getReferenceCount(), 3u) << "held by the pool, the test and the unreleased registration";

    // This registration raises the count from 3 to 4, and purge(true) gives that one back, so 3 is
    // expected again.
    library->registerNodeLoader("A", loader);
    library->purge(true);
    EXPECT_EQ(loader->getReferenceCount(), 3u);
    // Pays back the retain at the top of the test. Together with the next release it takes the
    // count from 3 to 1, and the last reference is the pool's, which TearDown clears.
    loader->release();
    loader->release(); // the reference purge(false) left behind
}

TEST_F(RegistryTest, DefaultRegistriesHoldTheBuiltInLoaders)
{
    NodeLoaderLibrary* shared = NodeLoaderLibrary::getInstance();
    EXPECT_EQ(shared, NodeLoaderLibrary::getInstance());
    NodeLoaderLibrary* fresh = NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    EXPECT_NE(fresh, shared);
    for (const char* name : {"E2DNode", "SBFile"}) {
        EXPECT_NE(shared->getNodeLoader(name), nullptr) << name;
        EXPECT_NE(fresh->getNodeLoader(name), nullptr) << name;
    }
    // A registry from library() starts without loaders, unlike the two default registries above.
    EXPECT_EQ(NodeLoaderLibrary::library()->size(), 0u);
}

} // namespace
