#pragma once

#include <QString>

// What keeps a controller reply, or one of its members, from being read. Each feature puts it in
// its own words, so the shared readers judge a reply once without choosing any log text.
struct ReplyProblem
{
    enum Kind {
        None,
        NotJson,        // parseError and offset say where the parser stopped
        NotObject,      // JSON, but not an object
        MemberMissing,  // no member of that exact name
        NotWholeNumber, // the member is no whole number, nor digits as text
        NotArray,       // the member is no array
    };

    static ReplyProblem ofMember(Kind kind, const QString& name)
    {
        ReplyProblem problem;
        problem.kind = kind;
        problem.member = name;
        return problem;
    }

    Kind kind = None;
    QString member;
    QString parseError;
    int offset = 0;
};
