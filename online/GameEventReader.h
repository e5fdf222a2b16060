#pragma once
// Reads the data table of a game event the opponent raised, which is outside data: each value
// must be there, of the sender's type and inside the range the game can use. The first value
// that is not marks the whole event bad; later reads then fail too, so a receipt reads every
// value first and queues nothing unless `accept` says yes.
#include <string>

#include "realtime/common/Hashtable.h"

class OnlineDropLog;

class GameEventReader {
public:
    GameEventReader(int code, const Relay::Common::Hashtable& data)
        : _code(code)
        , _data(data)
    {
    }

    // 0 (or empty, or null) once the event is bad. `what` names the value in the log line.
    int integer(unsigned char key, int lowest, int highest, const char* what);
    // Finite and inside [lowest, highest].
    float real(unsigned char key, float lowest, float highest, const char* what);
    // A text of 1 to maxBytes bytes of UTF-8 with no control character. Its content never
    // reaches the log: the texts are phone numbers.
    std::string text(unsigned char key, unsigned int maxBytes, const char* what);
    // A one-dimensional array of at most maxCount tables; its length goes to *count.
    const Relay::Common::Hashtable* tables(unsigned char key, int maxCount, int* count, const char* what);

    // Marks the event bad for a reason found outside the reads (a table row that does not
    // exist, say).
    void reject(const std::string& why);

    int code() const { return _code; }
    bool good() const { return _why.empty(); }
    const std::string& why() const { return _why; }
    // True for a good event; otherwise logs "online: game event <code> dropped: <why>" at the
    // pace of the drop log for lines of that kind.
    bool accept(OnlineDropLog& log, int kind) const;

private:
    const Relay::Common::Object* value(
        unsigned char key, unsigned char type, unsigned int dimensions, const char* what);

    int _code;
    const Relay::Common::Hashtable& _data;
    std::string _why;
};
