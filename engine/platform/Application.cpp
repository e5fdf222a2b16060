/*
 * Starts the main loop through the shared DirectorCaller and turns the user's locale variables
 * into a language code or a LanguageType. Both language queries read the environment again on each
 * call and cut the code out with languageCodeOf; getCurrentLanguage then looks it up with
 * languageForCode. Whatever yields no known code ends as English there, but as an empty string
 * from getCurrentLanguageCode.
 */
#include "platform/Application.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "base/AutoreleasePool.h"
#include "base/ScriptSupport.h"
#include "platform/DirectorCaller.h"

namespace e2d {

namespace {

Application* s_sharedApplication = nullptr;
char s_languageCode[3] = {0, 0, 0};

// The user's first preferred language on Linux: the first entry of LANGUAGE, else the
// locale that decides message texts.
const char* firstPreferredLanguage()
{
    static const char* const kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : kVariables) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset, so the search moves on to the next
        // name.
        if (value && *value) return value;
    }
    return "";
}

} // namespace

ApplicationProtocol::~ApplicationProtocol()
{
    // This base destructor runs after ~Application, so getInstance() has already stopped answering
    // this object when the managers go.
    ScriptEngineManager::destroyInstance();
    PoolManager::destroyInstance();
}

Application::Application() { s_sharedApplication = this; }

Application::~Application()
{
    // The check keeps a later-constructed application registered when an earlier one is destroyed.
    if (s_sharedApplication == this) s_sharedApplication = nullptr;
}

Application* Application::getInstance() { return s_sharedApplication; }

int Application::run()
{
    if (applicationDidFinishLaunching()) DirectorCaller::sharedDirectorCaller()->startMainLoop();
    return 0;
}

void Application::setAnimationInterval(double interval)
{
    DirectorCaller::sharedDirectorCaller()->setAnimationInterval(interval);
}

void Application::languageCodeOf(const char* entry, char code[3])
{
    // Clearing first makes every early return leave an empty string and terminates the two-letter
    // result.
    code[0] = code[1] = code[2] = 0;
    if (!entry) return;
    // LANGUAGE is a colon-separated list; only its first entry counts. A leading word of
    // other than two letters ("C", "eng") is no language code.
    int letters = 0;
    while (letters < 3 && std::isalpha(static_cast<unsigned char>(entry[letters]))) ++letters;
    // Counting stops at 3, enough to reject longer words: "pt_BR" counts 2 and gives "pt", "eng"
    // counts 3 and leaves the code empty.
    if (letters != 2) return;
    code[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(entry[0])));
    code[1] = static_cast<char>(std::tolower(static_cast<unsigned char>(entry[1])));
}

LanguageType Application::languageForCode(const char* code)
{
    struct Row {
        const char* code;
        LanguageType type;
    };
    static const Row kTable[] = {
        {"zh", LanguageType::CHINESE},   {"en", LanguageType::ENGLISH},   {"fr", LanguageType::FRENCH},
        {"it", LanguageType::ITALIAN},   {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},
        {"nl", LanguageType::DUTCH},     {"ru", LanguageType::RUSSIAN},   {"ko", LanguageType::KOREAN},
        {"ja", LanguageType::JAPANESE},  {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE},
        {"ar", LanguageType::ARABIC},    {"nb", LanguageType::NORWEGIAN}, {"pl", LanguageType::POLISH},
    };
    if (!code) return LanguageType::ENGLISH;
    // The match is exact and case-sensitive, which suits the lower-case output of languageCodeOf;
    // an empty code matches no row.
    for (const Row& row : kTable)
        if (std::strcmp(code, row.code) == 0) return row.type;
    return LanguageType::ENGLISH;
}

LanguageType Application::getCurrentLanguage()
{
    // A local buffer leaves the text behind a pointer from getCurrentLanguageCode untouched.
    char code[3];
    languageCodeOf(firstPreferredLanguage(), code);
    return languageForCode(code);
}

const char* Application::getCurrentLanguageCode()
{
    languageCodeOf(firstPreferredLanguage(), s_languageCode);
    return s_languageCode;
}

// A desktop has no tablet interface idiom.
Platform Application::getTargetPlatform() { return Platform::PHONE; }

void Application::applicationScreenSizeChanged(int newWidth, int newHeight)
{
    (void)newWidth;
    (void)newHeight;
}

} // namespace e2d
