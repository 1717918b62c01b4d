/*
 * Turns a binary form into a tree of FormObject values in one pass from front to back. ReadObject
 * takes a component's names, properties and children and calls itself for each child; ReadValue
 * takes one value by its type and calls itself for list items, while ReadCollection and ReadValue
 * call each other. They share the position of the stream reader and the nesting depth, so reads
 * must stay in stream order. Damaged data ends the pass with an exception.
 */
#include "FormObjectReader.h"

#include <QString>

#include "BinaryFormReader.h"
#include "FormTextParser.h"
#include "ResourceHeader.h"
#include "platform/Win1251.h"

namespace velkar::preview {

namespace {

constexpr std::string_view kSignature = "TPF0";

// Walks the component stream the way the form text printer does, keeping
// values instead of printing them.
class TreeReader {
public:
    explicit TreeReader(std::string_view stream) : in_(stream) {}

    FormObject Read() {
        if (in_.Bytes(kSignature.size()) != kSignature)
            in_.Fail(0, "the signature TPF0 is missing");
        return ReadObject();
    }

private:
    // Bounds the recursion, so deeply nested data fails with an error before it can use up the
    // stack. Each call is paired with a --depth_ when its level ends; after a failure the count no
    // longer matters, as the reader is given up.
    void Enter() {
        if (++depth_ > kMaxFormNesting)
            in_.Fail("nesting deeper than " + std::to_string(kMaxFormNesting) + " levels");
    }

    FormObject ReadObject() {
        Enter();
        FormObject object;
        // The prefix byte is optional, so it is only peeked at first: without the high bits it is
        // already the length of the class name and must stay in the stream. A child position that
        // follows the prefix is read and dropped.
        if ((in_.PeekByte() & 0xF0) == 0xF0 && (in_.Byte() & FilerChildPos))
            in_.IntegerOfType(in_.Type());
        object.className = std::string(in_.ShortString());
        object.name = std::string(in_.ShortString());
        while (!in_.TakeEndOfList()) {
            // The name needs its own statement: in an assignment the right side is evaluated
            // first, which would read the value before the name. A repeated property keeps its
            // last value.
            std::string name(in_.ShortString());
            object.properties[name] = ReadValue();
        }
        while (!in_.TakeEndOfList())
            object.children.push_back(ReadObject());
        --depth_;
        return object;
    }

    FormValue ReadValue() {
        using Kind = FormValue::Kind;
        // Kept so that the error at the end points at the type and not behind it.
        std::size_t start = in_.offset();
        FormValue value;
        ValueType type = in_.Type();
        switch (type) {
        case ValueType::Int8:
        case ValueType::Int16:
        case ValueType::Int32:
        case ValueType::Int64:
            value.kind = Kind::Integer;
            value.integer = in_.IntegerOfType(type);
            return value;
        case ValueType::Extended:
            // The ten bytes are passed over and number stays 0; the kind alone tells that a number
            // was there.
            in_.Bytes(10);
            value.kind = Kind::Number;
            return value;
        case ValueType::Single:
        case ValueType::Currency:
        case ValueType::Date:
            in_.Bytes(type == ValueType::Single ? 4 : 8);
            value.kind = Kind::Number;
            return value;
        case ValueType::String:
            return TextValue(Win1251ToUtf8(in_.ShortString()));
        case ValueType::LString:
            return TextValue(Win1251ToUtf8(in_.Bytes(in_.U32())));
        case ValueType::WString:
            return TextValue(ReadWide(in_.U32()));
        case ValueType::Utf8String:
            return TextValue(std::string(in_.Bytes(in_.U32())));
        case ValueType::Ident:
            value.kind = Kind::Ident;
            value.text = std::string(in_.ShortString());
            return value;
        case ValueType::False:
        case ValueType::True:
            value.kind = Kind::Boolean;
            value.integer = type == ValueType::True;
            return value;
        case ValueType::Nil:
            return value;
        case ValueType::Binary:
            value.kind = Kind::Binary;
            value.text = std::string(in_.Bytes(in_.U32()));
            return value;
        case ValueType::Set:
            value.kind = Kind::Set;
            // A set ends with an empty name, not with the end-of-list mark that the other lists
            // use.
            for (std::string_view name = in_.ShortString(); !name.empty(); name = in_.ShortString())
                value.names.emplace_back(name);
            return value;
        case ValueType::List:
            value.kind = Kind::List;
            Enter();
            while (!in_.TakeEndOfList())
                value.items.push_back(ReadValue());
            --depth_;
            return value;
        case ValueType::Collection:
            value.kind = Kind::Collection;
            ReadCollection(value);
            return value;
        case ValueType::Null:
            break;
        }
        in_.Fail(start, "unknown value type " + std::to_string(int(type)));
    }

    void ReadCollection(FormValue& value) {
        Enter();
        while (!in_.TakeEndOfList()) {
            // An item may have an integer in front of its list; it is dropped.
            ValueType next = in_.PeekType();
            if (next == ValueType::Int8 || next == ValueType::Int16 || next == ValueType::Int32)
                in_.IntegerOfType(in_.Type());
            if (in_.Type() != ValueType::List)
                in_.Fail(in_.offset() - 1, "a collection item does not start with a list");
            FormProperties item;
            while (!in_.TakeEndOfList()) {
                std::string name(in_.ShortString());
                item[name] = ReadValue();
            }
            value.collection.push_back(std::move(item));
        }
        --depth_;
    }

    static FormValue TextValue(std::string utf8) {
        FormValue value;
        value.kind = FormValue::Kind::Text;
        value.text = std::move(utf8);
        return value;
    }

    std::string ReadWide(std::uint32_t units) {
        // The length is widened first, since 0x80000000 units times 2 would wrap to 0 in 32 bits.
        // Taking the bytes before making the string lets a false count fail before memory is set
        // aside for it.
        std::string_view raw = in_.Bytes(std::uint64_t(units) * 2);
        std::u16string text(units, u'\0');
        // Units are stored low byte first: the bytes 16 04 (hex) give 0x0416.
        for (std::size_t i = 0; i < units; ++i)
            text[i] = char16_t(static_cast<unsigned char>(raw[2 * i]) |
                               (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
        return QString::fromStdU16String(text).toStdString();
    }

    BinaryFormReader in_;
    int depth_ = 0;
};

} // namespace

FormObject ReadFormObjects(std::string_view binaryForm) {
    return TreeReader(UnwrapResource(binaryForm)).Read();
}

} // namespace velkar::preview
