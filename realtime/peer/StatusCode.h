/*
 * Holds the numbers reported through onStatusChanged and, in a separate low range, the states a
 * peer moves through.
 */
#pragma once
namespace Relay { namespace Realtime {

namespace StatusCode {
const int CONNECT_FAILED = 1023;
const int CONNECT = 1024;
const int DISCONNECT = 1025;
const int CONNECTION_LOST = 1026;
const int QUEUE_OUTGOING_RELIABLE_WARNING = 1027;
const int QUEUE_OUTGOING_UNRELIABLE_WARNING = 1029;
const int SEND_ERROR = 1030;
const int QUEUE_OUTGOING_ACKS_WARNING = 1031;
const int QUEUE_INCOMING_RELIABLE_WARNING = 1033;
const int QUEUE_INCOMING_UNRELIABLE_WARNING = 1035;
const int QUEUE_SENT_WARNING = 1037;
const int RECEIVE_ERROR = 1039;
const int TIMEOUT_DISCONNECT = 1040;
const int DISCONNECT_BY_SERVER = 1041;
const int DISCONNECT_BY_SERVER_REASON_3 = 1042;
const int DISCONNECT_BY_SERVER_REASON_1 = 1043;
const int ENCRYPTION_ESTABLISHED = 1048;
const int ENCRYPTION_FAILED = 1049;
}

namespace PeerState {
const int DISCONNECTED = 0;
/* TPeer enters this state once the socket is connected and the init frame is queued; initCallback
   then moves it to CONNECTED. */
const int CONNECTING = 1;
const int INITIALIZING = 2;
const int CONNECTED = 3;
const int DISCONNECTING = 4;
/* TPeer sets this before it reports TIMEOUT_DISCONNECT. */
const int TIMED_OUT = 6;
}

} }
