#pragma once

#include <cstdint>

// The tag byte in front of every value of a component stream. The numbers
// are fixed by the format.
enum class TValueType : uint8_t {
    vaNull,       // end of a list
    vaList,       // start of a collection item
    vaInt8,       // one signed byte
    vaInt16,      // two, little-endian
    vaInt32,      // four, little-endian
    vaExtended,   // ten-byte floating point
    vaString,     // a length byte and that many bytes
    vaIdent,      // a length byte and an identifier
    vaFalse,
    vaTrue,
    vaBinary,     // a four-byte length and that many bytes
    vaSet,        // identifiers up to an empty one
    vaLString,    // a four-byte length and that many bytes
    vaNil,
    vaCollection, // items up to the end of the list
    vaSingle,
    vaCurrency,
    vaDate,
    vaWString,    // a four-byte count of UTF-16 units and the units
    vaInt64,      // eight, little-endian
    vaUTF8String, // a four-byte length and that many UTF-8 bytes
    vaDouble,
};
