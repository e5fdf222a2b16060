// The save store's database file as found on disk: opened, its keys read as each kind,
// one written and committed.
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "platform/linux/SqliteKeyValueStore.h"

#include <cstdio>

E2D_FUZZ_TARGET(save_store)
{
    if (e2dfuzz::scratchFolder().empty())
        return 0;
    const std::string path = e2dfuzz::scratchFolder() + "/store.sqlite";
    if (!e2dfuzz::writeInput(path, data, size))
        return 0;
    {
        e2d::linuxplatform::SqliteKeyValueStore store(path);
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
    for (const char* suffix : {"", "-wal", "-shm", ".corrupt"})
        std::remove((path + suffix).c_str());
    return 0;
}
