// SPDX-License-Identifier: MIT
#pragma once

// The kinds of fault a design can end in, and the error classes that carry them. They hold no
// words for the user: each program says a fault its own way from the kind (ormiza-calc in its
// translated messages; the window, and the web edition after it, in the Russian of messages.h).

#include <exception>
#include <string>
#include <string_view>
#include <utility>

enum class TFault
{
    None,
    InvalidOperation, // an invalid floating-point operation, 0/0 for one
    DivisionByZero,
    Overflow,   // a value beyond the single-precision range
    NotANumber, // a text that is not a number
};

// The fault's name as files and scripts write it: "invalid-operation", "division-by-zero",
// "overflow", "not-a-number"; "" for None.
std::string_view FaultName(TFault Fault) noexcept;

// Every error the user can see derives from Exception, which carries a message as UTF-8 text.
class Exception : public std::exception
{
public:
    explicit Exception(std::string Message) : FMessage(std::move(Message)) {}
    const char *what() const noexcept override { return FMessage.c_str(); }
    const std::string &Message() const noexcept { return FMessage; }

private:
    std::string FMessage;
};

// A text that is not a number; the message, which quotes the text, is the reader's.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// The three floating-point faults that stop a calculation. Their message is the fault's name; a
// program shows its own words for the kind instead.
class EMathError : public Exception
{
public:
    TFault Fault() const noexcept { return FFault; }

protected:
    explicit EMathError(TFault Fault) : Exception(std::string(FaultName(Fault))), FFault(Fault) {}

private:
    TFault FFault;
};

class EInvalidOp : public EMathError
{
public:
    EInvalidOp() : EMathError(TFault::InvalidOperation) {}
};

class EZeroDivide : public EMathError
{
public:
    EZeroDivide() : EMathError(TFault::DivisionByZero) {}
};

class EOverflow : public EMathError
{
public:
    EOverflow() : EMathError(TFault::Overflow) {}
};
