// The credential store's file.
#include "FuzzTarget.h"
#include "accounts/AccountCredentialStore.h"

#include <map>
#include <string>

E2D_FUZZ_TARGET(credential_store)
{
    std::map<std::string, std::string> entries;
    // The string is built with an explicit length, so zero bytes in the input reach the parser
    // too.
    AccountCredentialStore::parse(
        std::string(reinterpret_cast<const char*>(data), size), "com.Quillon.Ombrix2", &entries);
    return 0;
}
