// The save store's files as found on disk: the database, and the same bytes as the copy kept
// beside it (restored in place of a damaged store) and as the side file the last close left
// (written into the store at the open). Opened, its keys read as each kind, one written and
// committed.
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "platform/linux/SqliteKeyValueStore.h"

#include <cstdio>

E2D_FUZZ_TARGET(save_store)
{
    using e2d::linuxplatform::SqliteKeyValueStore;
    if (e2dfuzz::scratchFolder().empty())
        return 0;
    const std::string path = e2dfuzz::scratchFolder() + "/store.sqlite";
    for (const std::string& file :
        {path, SqliteKeyValueStore::copyPathOf(path), SqliteKeyValueStore::pendingPathOf(path)})
        if (!e2dfuzz::writeInput(file, data, size))
            return 0;
    {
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
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".corrupt", ".corrupt-wal", ".new", ".backup",
             ".backup.new", ".backup2", ".pending", ".pending.new", ".pending.corrupt"})
        std::remove((path + suffix).c_str());
    return 0;
}
