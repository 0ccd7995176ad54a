#include "shell/mod_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tarvex::CommandKind;
using tarvex::CommandLineAction;

namespace {

const char* kind_name(CommandKind kind) {
    switch (kind) {
    case CommandKind::print: return "print";
    case CommandKind::reset: return "reset";
    case CommandKind::open: return "open";
    }
    return "?";
}

QString describe(const std::vector<CommandLineAction>& actions) {
    QStringList parts;
    for (const CommandLineAction& a : actions)
        parts << (QLatin1String(kind_name(a.kind)) + (a.path.isEmpty() ? QString() : QStringLiteral(":") + a.path));
    return parts.join(QStringLiteral(" | "));
}

}  // namespace

TEST(CommandLine, WhatTheArgumentsAskFor) {
    const struct {
        QStringList arguments;
        const char* expected;
    } cases[] = {
        // The whole command text in one argument.
        {{}, ""},
        {{""}, ""},
        {{"/p a.jpg"}, "print:a.jpg"},
        {{"/p \"/covers/with blank/a.jpg\""}, "print:/covers/with blank/a.jpg"},
        {{"/P a.jpg"}, "open:/P a.jpg"},     // the switch is a lower-case p
        {{"/p"}, "open:/p"},                 // no blank after it
        {{"/pa.jpg"}, "open:/pa.jpg"},
        {{"/reset"}, "reset"},
        {{"/RESET"}, "reset"},
        {{"/Reset"}, "reset"},
        {{" /reset"}, "open: /reset"},       // a blank in front: a file
        {{"/reset "}, "open:/reset "},
        {{"\"x.zpl\""}, "open:x.zpl"},
        {{"\"\""}, ""},                      // nothing left once the quotes go
        {{"/home/u/My Covers/a.jpg"}, "open:/home/u/My Covers/a.jpg"},
        // A desktop launcher's arguments.
        {{"/p", "/home/u/a.jpg"}, "print:/home/u/a.jpg"},
        {{"/p", "/home/u/My Covers/a.jpg"}, "print:/home/u/My Covers/a.jpg"},
        {{"/p", "a", "b.jpg"}, "print:a b.jpg"},  // the rest is one file, as in one command text
        {{"/p", ""}, ""},
        {{"/P", "a.jpg"}, "open:/P | open:a.jpg"},
        {{"a.jpg", "b.jpg", "c.zpl"}, "open:a.jpg | open:b.jpg | open:c.zpl"},
        {{"/reset", "a.jpg"}, "open:/reset | open:a.jpg"},  // "/reset" resets only alone
        {{"\"a.jpg\"", "", "b.jpg"}, "open:a.jpg | open:b.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(tarvex::parse_command_line(c.arguments)), QString::fromUtf8(c.expected))
            << c.arguments.join(QStringLiteral("\u2423")).toStdString();
}

// A file whose own name holds a quote keeps it; quotes around a name go.
TEST(CommandLine, AQuoteInAnExistingFilesNameStays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString quoted_name = dir.filePath(QStringLiteral("Gr\u00fcn \"Quote\".jpg"));
    QFile file(quoted_name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(describe(tarvex::parse_command_line({quoted_name})), "open:" + quoted_name);
    EXPECT_EQ(describe(tarvex::parse_command_line({"/p", quoted_name})), "print:" + quoted_name);
    EXPECT_EQ(describe(tarvex::parse_command_line({"/p \"" + quoted_name + "\""})), "print:" + quoted_name);
    const QString missing = dir.filePath(QStringLiteral("\"gone.jpg\""));
    EXPECT_EQ(describe(tarvex::parse_command_line({missing})), "open:" + dir.filePath(QStringLiteral("gone.jpg")));
}
