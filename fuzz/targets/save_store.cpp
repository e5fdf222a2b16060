// The save store's files as found at a launch: the store, its two copies, the side file the last
// close left and the store's journal, each absent, the input's bytes, or a sound file of a drawn
// counter and rows, whole or damaged (SaveStoreFiles.h says how an input draws them), so that
// every way the launch weighs them is reached. Opened, its keys read as each kind, one written
// and committed, closed.
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "SaveStoreFiles.h"
#include "platform/linux/SqliteKeyValueStore.h"

#include <filesystem>

E2D_FUZZ_TARGET(save_store)
{
    using e2d::linuxplatform::SqliteKeyValueStore;
    if (e2dfuzz::scratchFolder().empty())
        return 0;
    const std::string name = "store.sqlite";
    const std::string path = e2dfuzz::scratchFolder() + "/" + name;
    if (e2dfuzz::savestore::writeFiles(path, data, size)) {
        SqliteKeyValueStore store(path);
        int whole = 0;
        float real = 0.0f;
        std::string text;
        for (const char* key : {"a", "b", "c", "userMoney"}) {
            store.getInteger(key, &whole);
            store.getFloat(key, &real);
            store.getString(key, &text);
        }
        store.setInteger("d", 1);
        store.commit();
    }
    // Every file of the store's family goes, whatever names the store gave them.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(e2dfuzz::scratchFolder(), ignored))
        if (entry.path().filename().string().compare(0, name.size(), name) == 0)
            std::filesystem::remove(entry.path(), ignored);
    return 0;
}
