/*
 * Names the operation, parameter and event bytes that LitePeer and its users exchange with the
 * server. A number has meaning only within its namespace: 255 is JOIN as an operation or event but
 * GAMEID as a parameter.
 */
#pragma once
// Byte codes of the room protocol.
namespace Relay { namespace Lite {

namespace OperationCode {
const unsigned char JOIN = 255;
const unsigned char LEAVE = 254;
const unsigned char RAISE_EV = 253;
const unsigned char SETPROPERTIES = 252;
const unsigned char GETPROPERTIES = 251;
const unsigned char CHANGE_GROUPS = 248;
}

namespace ParameterCode {
const unsigned char GAMEID = 255;
const unsigned char ACTORNR = 254;
const unsigned char ACTOR_LIST = 252;
const unsigned char PROPERTIES = 251;
const unsigned char BROADCAST = 250;
const unsigned char ACTOR_PROPERTIES = 249;
const unsigned char GAME_PROPERTIES = 248;
const unsigned char CACHE = 247;
const unsigned char RECEIVER_GROUP = 246;
const unsigned char DATA = 245;
const unsigned char CODE = 244;
const unsigned char GROUP = 240;
const unsigned char REMOVE = 239;
const unsigned char ADD = 238;
}

namespace EventCode {
const unsigned char JOIN = 255;
const unsigned char LEAVE = 254;
}

namespace EventKey {
// Both keys have the same numbers as ACTOR_LIST and DATA among the parameter codes.
const unsigned char ACTORLIST = 252;
const unsigned char DATA = 245;
}

} }
