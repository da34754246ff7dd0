/*
 * Turns formula text into a tree of nodes and keeps the process-wide table of functions that
 * formulas may call by name. parse() runs the Lexer over the whole text first, then hands the
 * tokens to a recursive descent Parser whose methods call one another from the loosest binding
 * operator to the tightest. Lexer errors come back through a string and parser errors as a thrown
 * ParseError; parse() folds both into one ParseResult. Nothing is evaluated or bound here, so
 * table, column and target keep their defaults in the tree. The registry stands apart from
 * parsing: the parser never consults it.
 */
#include "report/Formula.h"

#include <QHash>
#include <QSet>

namespace raridi::report {

// ---------------------------------------------------------------------------------
// Function registry

namespace {
// The map is a local static, so it is built on first use and is ready even for a library that
// registers from its own static initialisers.
QHash<QString, ReportFunction> &registry()
{
    static QHash<QString, ReportFunction> r;
    return r;
}
} // namespace

void registerFunction(const QString &name, ReportFunction fn)
{
    // A blank name or an empty function is dropped silently, so every stored entry can be called.
    if (name.trimmed().isEmpty() || !fn)
        return;
    // The key is trimmed and lower-cased here and in the three functions below; all four must
    // agree or an entry could not be found again. Registering the same name twice replaces the
    // earlier function.
    registry().insert(name.trimmed().toLower(), std::move(fn));
}

void unregisterFunction(const QString &name)
{
    // Removing a name that was never registered does nothing.
    registry().remove(name.trimmed().toLower());
}

bool isFunctionRegistered(const QString &name)
{
    return registry().contains(name.trimmed().toLower());
}

ReportFunction registeredFunction(const QString &name)
{
    // Returns a copy, so a function already fetched outlives its removal from the map. For an
    // unknown name value() gives an empty std::function, which throws std::bad_function_call when
    // called; test it first.
    return registry().value(name.trimmed().toLower());
}

namespace formula {

// The lookup is exact, so n must already be in lower case, as the names of Call nodes are. The
// parser itself makes a plain Call even for Sum; it does not use this set.
bool isAggregateFunction(const QString &n)
{
    static const QSet<QString> s = {
        QStringLiteral("sum"), QStringLiteral("count"), QStringLiteral("min"), QStringLiteral("max"),
        QStringLiteral("avg"), QStringLiteral("average"), QStringLiteral("distinctcount"),
        QStringLiteral("runningsum"), QStringLiteral("runningcount")};
    return s.contains(n);
}

bool isBuiltinFunction(const QString &n)
{
    static const QSet<QString> s = {
        QStringLiteral("totext"), QStringLiteral("cstr"), QStringLiteral("trim"), QStringLiteral("ltrim"),
        QStringLiteral("rtrim"), QStringLiteral("uppercase"), QStringLiteral("ucase"),
        QStringLiteral("lowercase"), QStringLiteral("lcase"), QStringLiteral("left"), QStringLiteral("right"),
        QStringLiteral("mid"), QStringLiteral("len"), QStringLiteral("length"), QStringLiteral("replace"),
        QStringLiteral("space"), QStringLiteral("instr"), QStringLiteral("val"), QStringLiteral("tonumber"),
        QStringLiteral("round"), QStringLiteral("truncate"), QStringLiteral("int"), QStringLiteral("abs"),
        QStringLiteral("isnull"), QStringLiteral("iif"), QStringLiteral("date"), QStringLiteral("year"),
        QStringLiteral("month"), QStringLiteral("day"), QStringLiteral("currentdate"),
        QStringLiteral("propercase"), QStringLiteral("monthname"), QStringLiteral("chr"),
        QStringLiteral("pagecontinues")};
    // Aggregates count as built in too, so a name added to the set above need not be repeated
    // here.
    return s.contains(n) || isAggregateFunction(n);
}

// Makes two spellings of one expression compare equal: "{T.Amount} + 1" and "{t.amount}+1" both
// give "{t.amount}+1". Blanks go even between words, so "a and b" becomes "aandb"; the result is
// for comparing, not for parsing again.
QString normalise(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool inString = false;
    QChar quote;
    for (QChar c : text) {
        // Quoted text is copied untouched, because case and blanks matter there. A doubled quote
        // needs no special case: the first one ends the string and the second opens it again at
        // once, with both copied.
        if (inString) {
            out += c;
            if (c == quote)
                inString = false;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            inString = true;
            quote = c;
            out += c;
            continue;
        }
        if (!c.isSpace())
            out += c.toLower();
    }
    return out;
}

// ---------------------------------------------------------------------------------
// Lexer

namespace {

// pos and end are offsets into the source, end being one past the last character. The parser cuts
// node sources and error texts out of the formula with them, since brackets and commas carry no
// text of their own.
struct Token {
    enum class T { End, Number, String, Field, FormulaRef, Ident, Op, LParen, RParen, Comma } t = T::End;
    QString text;
    double number = 0;
    int pos = 0, end = 0;
};

// Keeps only a reference to the formula, so the string must outlive the lexer.
class Lexer {
public:
    explicit Lexer(const QString &s) : s_(s) {}

    // Appends the tokens to out and closes them with an End token. On false, error is set and out
    // holds an incomplete list without End, which must not be parsed.
    bool run(std::vector<Token> &out, QString &error)
    {
        int i = 0, n = int(s_.size());
        while (i < n) {
            QChar c = s_.at(i);
            if (c.isSpace()) {
                ++i;
                continue;
            }
            // A comment runs to the end of its line. This has to come before the operators, or
            // "//" would be read as two divisions; inside quotes it is ordinary text, as the
            // string branch takes the whole literal.
            if (c == QLatin1Char('/') && i + 1 < n && s_.at(i + 1) == QLatin1Char('/')) {
                while (i < n && s_.at(i) != QLatin1Char('\n'))
                    ++i;
                continue;
            }
            Token t;
            t.pos = i;
            // Accepts "12", "12.5", "12." and ".5". A sign is never part of the number, so -5
            // becomes an operator and a number. "1.2.3" splits into 1.2 and .3, which the parser
            // then rejects.
            if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s_.at(i + 1).isDigit())) {
                int j = i;
                while (j < n && s_.at(j).isDigit())
                    ++j;
                if (j < n && s_.at(j) == QLatin1Char('.')) {
                    ++j;
                    while (j < n && s_.at(j).isDigit())
                        ++j;
                }
                t.t = Token::T::Number;
                t.text = s_.mid(i, j - i);
                t.number = t.text.toDouble();
                i = j;
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                QString v;
                int j = i + 1;
                bool closed = false;
                while (j < n) {
                    // A doubled quote of the same kind stands for one: "5"" pipe" yields 5" pipe.
                    // The other kind of quote needs no doubling.
                    if (s_.at(j) == c) {
                        if (j + 1 < n && s_.at(j + 1) == c) {
                            v += c;
                            j += 2;
                            continue;
                        }
                        closed = true;
                        ++j;
                        break;
                    }
                    v += s_.at(j++);
                }
                if (!closed) {
                    error = QStringLiteral("text not closed at position %1").arg(i + 1);
                    return false;
                }
                t.t = Token::T::String;
                t.text = v;
                i = j;
            } else if (c == QLatin1Char('{')) {
                // The reference ends at the first closing brace, with no way to escape one.
                // Everything between is kept, inner blanks included, so names may hold characters
                // an identifier cannot.
                int j = s_.indexOf(QLatin1Char('}'), i + 1);
                if (j < 0) {
                    error = QStringLiteral("'{' without '}' at position %1").arg(i + 1);
                    return false;
                }
                QString inner = s_.mid(i + 1, j - i - 1).trimmed();
                // Blanks are trimmed before and after the @, so { @ Total } refers to Total. The
                // check below catches both {} and {@}.
                if (inner.startsWith(QLatin1Char('@'))) {
                    t.t = Token::T::FormulaRef;
                    t.text = inner.mid(1).trimmed();
                } else {
                    t.t = Token::T::Field;
                    t.text = inner;
                }
                if (t.text.isEmpty()) {
                    error = QStringLiteral("empty reference at position %1").arg(i + 1);
                    return false;
                }
                i = j + 1;
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                // Keywords, True and False, special names and function names all leave here as
                // Ident with their case kept; the parser tells them apart.
                int j = i;
                while (j < n && (s_.at(j).isLetterOrNumber() || s_.at(j) == QLatin1Char('_')))
                    ++j;
                t.t = Token::T::Ident;
                t.text = s_.mid(i, j - i);
                i = j;
            } else if (c == QLatin1Char('(')) {
                t.t = Token::T::LParen;
                ++i;
            } else if (c == QLatin1Char(')')) {
                t.t = Token::T::RParen;
                ++i;
            } else if (c == QLatin1Char(',')) {
                t.t = Token::T::Comma;
                ++i;
            } else {
                static const QStringList two = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
                // Pairs are tried before single characters, or "<=" would split into "<" and "=".
                // At the end of the text mid() gives one character, which matches no pair.
                QString pair = s_.mid(i, 2);
                if (two.contains(pair)) {
                    t.t = Token::T::Op;
                    t.text = pair;
                    i += 2;
                } else if (QStringLiteral("+-*/&=<>").contains(c)) {
                    t.t = Token::T::Op;
                    t.text = c;
                    ++i;
                } else {
                    error = QStringLiteral("unexpected '%1' at position %2").arg(c).arg(i + 1);
                    return false;
                }
            }
            t.end = i;
            out.push_back(t);
        }
        Token e;
        // The End token sits just past the text, so an error about a missing part points there.
        // The parser relies on it to stop: it never steps over End, which keeps its index within
        // the list.
        e.pos = e.end = n;
        out.push_back(e);
        return true;
    }

private:
    const QString &s_;
};

// ---------------------------------------------------------------------------------
// Parser (recursive descent)

class ParseError {
public:
    QString message;
};

// Each parsing method starts at the current token and leaves p_ on the first token it did not use.
// src must be the very text the tokens came from, since their offsets index into it, and it must
// outlive the parser.
class Parser {
public:
    Parser(const QString &src, std::vector<Token> toks) : src_(src), t_(std::move(toks)) {}

    NodePtr parseAll()
    {
        NodePtr n = expr();
        // Tokens left over after a complete expression are an error; without this check "1 2"
        // would quietly parse as 1.
        if (cur().t != Token::T::End)
            fail(QStringLiteral("unexpected '%1'").arg(tokenText(cur())));
        return n;
    }

private:
    const Token &cur() const { return t_[size_t(p_)]; }
    bool isKeyword(const char *kw) const
    {
        return cur().t == Token::T::Ident && cur().text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    bool isOp(const char *op) const { return cur().t == Token::T::Op && cur().text == QLatin1String(op); }
    QString tokenText(const Token &t) const
    {
        if (t.t == Token::T::End)
            return QStringLiteral("end of formula");
        return src_.mid(t.pos, t.end - t.pos);
    }
    // Reports the position of the current token, counted from 1, so call it while p_ still stands
    // on the offending token. Being noreturn, it also lets primary() end without a return.
    [[noreturn]] void fail(const QString &msg) const
    {
        throw ParseError{msg + QStringLiteral(" at position %1").arg(cur().pos + 1)};
    }
    // The source runs from offset from to the end of the last token consumed, so call this only
    // after all parts of the node have been read. Parentheses around an operand fall inside the
    // range: "(a+b)*c" keeps them in the product's source.
    NodePtr make(Node::Kind k, int from)
    {
        auto n = std::make_shared<Node>();
        n->kind = k;
        int to = p_ > 0 ? t_[size_t(p_ - 1)].end : from;
        n->source = normalise(src_.mid(from, to - from));
        return n;
    }
    int startPos() const { return cur().pos; }

    NodePtr expr()
    {
        if (isKeyword("if"))
            return ifExpr();
        return orExpr();
    }

    // Both branches take a full expression, so "if c then a else b + 1" adds 1 in the else branch
    // only, and an else belongs to the nearest open if.
    NodePtr ifExpr()
    {
        int from = startPos();
        ++p_; // if
        NodePtr c = expr();
        if (!isKeyword("then"))
            fail(QStringLiteral("'then' expected"));
        ++p_;
        NodePtr a = expr();
        NodePtr b;
        if (isKeyword("else")) {
            ++p_;
            b = expr();
        }
        auto n = make(Node::Kind::If, from);
        // args always has three entries; the third is null when there is no else, so code walking
        // the tree must check for it.
        n->args = {c, a, b};
        return n;
    }

    // Parses one level of left-associative operators, with next reading the operands. For 10 - 4 -
    // 3 the first round builds (10 - 4), which becomes the left side of the second, giving 3
    // rather than 9. keywords selects whether ops are matched as words or as symbols.
    NodePtr binaryLoop(NodePtr (Parser::*next)(), std::initializer_list<const char *> ops, bool keywords)
    {
        int from = startPos();
        NodePtr left = (this->*next)();
        for (;;) {
            const char *hit = nullptr;
            for (const char *op : ops)
                if (keywords ? isKeyword(op) : isOp(op))
                    hit = op;
            if (!hit)
                return left;
            ++p_;
            NodePtr right = (this->*next)();
            auto n = make(Node::Kind::Binary, from);
            n->name = QString::fromLatin1(hit).toLower();
            n->args = {left, right};
            left = n;
        }
    }

    // This chain of calls sets the precedence, from loose to tight: or, and, not, comparison, &, +
    // and -, then * / mod, then the sign. A new operator gets its rank from where it joins the
    // chain.
    NodePtr orExpr() { return binaryLoop(&Parser::andExpr, {"or"}, true); }
    NodePtr andExpr() { return binaryLoop(&Parser::notExpr, {"and"}, true); }

    // Sits above comparison, so "not a = b" negates the whole comparison. It calls itself to allow
    // "not not a".
    NodePtr notExpr()
    {
        if (isKeyword("not")) {
            int from = startPos();
            ++p_;
            NodePtr a = notExpr();
            auto n = make(Node::Kind::Unary, from);
            n->name = QStringLiteral("not");
            n->args = {a};
            return n;
        }
        return cmpExpr();
    }

    // Takes at most one comparison. In "a = b = c" the second = is left unread and ends as an
    // error, unless parentheses group the first.
    NodePtr cmpExpr()
    {
        int from = startPos();
        NodePtr left = concatExpr();
        for (const char *op : {"=", "<>", "<", "<=", ">", ">="}) {
            if (isOp(op)) {
                ++p_;
                NodePtr right = concatExpr();
                auto n = make(Node::Kind::Binary, from);
                n->name = QString::fromLatin1(op);
                n->args = {left, right};
                return n;
            }
        }
        return left;
    }

    // & binds looser than +, so "No " & 1 + 2 adds first and then joins.
    NodePtr concatExpr() { return binaryLoop(&Parser::addExpr, {"&"}, false); }
    NodePtr addExpr() { return binaryLoop(&Parser::mulExpr, {"+", "-"}, false); }

    // Written out instead of using binaryLoop because it mixes symbols with the word mod, and
    // binaryLoop matches only one sort per call. All three rank equally from the left: 7 mod 4 * 2
    // is (7 mod 4) * 2 = 6.
    NodePtr mulExpr()
    {
        int from = startPos();
        NodePtr left = unary();
        for (;;) {
            QString op;
            if (isOp("*"))
                op = QStringLiteral("*");
            else if (isOp("/"))
                op = QStringLiteral("/");
            else if (isKeyword("mod"))
                op = QStringLiteral("mod");
            else
                return left;
            ++p_;
            NodePtr right = unary();
            auto n = make(Node::Kind::Binary, from);
            n->name = op;
            n->args = {left, right};
            left = n;
        }
    }

    NodePtr unary()
    {
        if (isOp("-") || isOp("+")) {
            int from = startPos();
            QString op = cur().text;
            ++p_;
            NodePtr a = unary();
            // A leading plus leaves no node behind; the operand is returned as it is, and its
            // source lacks the plus.
            if (op == QLatin1String("+"))
                return a;
            auto n = make(Node::Kind::Unary, from);
            n->name = QStringLiteral("-");
            n->args = {a};
            return n;
        }
        return primary();
    }

    NodePtr primary()
    {
        int from = startPos();
        // A copy, because cur() moves on as soon as p_ is advanced.
        const Token tok = cur();
        switch (tok.t) {
        case Token::T::Number: {
            ++p_;
            auto n = make(Node::Kind::Literal, from);
            n->literal = Value::number(tok.number);
            return n;
        }
        case Token::T::String: {
            ++p_;
            auto n = make(Node::Kind::Literal, from);
            n->literal = Value::text(tok.text);
            return n;
        }
        case Token::T::Field: {
            ++p_;
            auto n = make(Node::Kind::Field, from);
            n->name = tok.text;
            return n;
        }
        case Token::T::FormulaRef: {
            ++p_;
            auto n = make(Node::Kind::FormulaRef, from);
            n->name = tok.text;
            return n;
        }
        case Token::T::LParen: {
            ++p_;
            // Parentheses make no node of their own; the grouping survives only in the shape of
            // the tree.
            NodePtr n = expr();
            if (cur().t != Token::T::RParen)
                fail(QStringLiteral("')' expected"));
            ++p_;
            return n;
        }
        case Token::T::Ident: {
            // Lets an if stand as an operand without parentheses, as in 1 + if c then a else b.
            // Its else branch then takes everything that follows.
            if (isKeyword("if"))
                return ifExpr();
            QString lower = tok.text.toLower();
            static const QSet<QString> reserved = {QStringLiteral("then"), QStringLiteral("else"),
                                                   QStringLiteral("and"), QStringLiteral("or"),
                                                   QStringLiteral("not"), QStringLiteral("mod")};
            // Without this check a misplaced word such as the "then" in "1 + then" would be
            // reported as an unknown name, and "and(" would be read as a function call.
            if (reserved.contains(lower))
                fail(QStringLiteral("unexpected '%1'").arg(tok.text));
            ++p_;
            // An opening parenthesis decides that the word is a call, even for a name that is also
            // a special: CurrentDate() becomes a Call, CurrentDate a Special. The function name is
            // not checked here, so an unknown function still parses.
            if (cur().t == Token::T::LParen) {
                ++p_;
                std::vector<NodePtr> args;
                // f() gives an empty argument list. After a comma an expression must follow, so
                // "f(1,)" fails at the closing parenthesis.
                if (cur().t != Token::T::RParen) {
                    for (;;) {
                        args.push_back(expr());
                        if (cur().t == Token::T::Comma) {
                            ++p_;
                            continue;
                        }
                        break;
                    }
                }
                if (cur().t != Token::T::RParen)
                    fail(QStringLiteral("')' expected"));
                ++p_;
                auto n = make(Node::Kind::Call, from);
                n->name = lower;
                n->args = std::move(args);
                return n;
            }
            if (lower == QLatin1String("true") || lower == QLatin1String("false")) {
                auto n = make(Node::Kind::Literal, from);
                n->literal = Value::boolean(lower == QLatin1String("true"));
                return n;
            }
            // The only bare words allowed besides True and False. A new special must be added here
            // in lower case, or formulas using it are rejected.
            static const QSet<QString> specials = {
                QStringLiteral("pagenumber"), QStringLiteral("totalpagecount"), QStringLiteral("printdate"),
                QStringLiteral("printtime"), QStringLiteral("currentdate"), QStringLiteral("recordnumber"),
                QStringLiteral("groupnumber"), QStringLiteral("reporttitle"), QStringLiteral("reportcode"),
                QStringLiteral("inrepeatedgroupheader"), QStringLiteral("null")};
            if (!specials.contains(lower))
                fail(QStringLiteral("unknown name '%1'").arg(tok.text));
            auto n = make(Node::Kind::Special, from);
            n->name = lower;
            return n;
        }
        default:
            fail(QStringLiteral("unexpected %1").arg(tokenText(tok)));
        }
    }

    const QString &src_;
    std::vector<Token> t_;
    int p_ = 0;
};

} // namespace

// Returns either a root with an empty error or an error with a null root, never both. Parse
// failures do not leave this function as exceptions.
ParseResult parse(const QString &text)
{
    ParseResult r;
    std::vector<Token> toks;
    Lexer lx(text);
    if (!lx.run(toks, r.error))
        return r;
    // Only the End token is there, so the text was empty, blank or nothing but comments.
    if (toks.size() == 1) {
        r.error = QStringLiteral("empty formula");
        return r;
    }
    try {
        Parser p(text, std::move(toks));
        r.root = p.parseAll();
    } catch (const ParseError &e) {
        r.error = e.message;
        r.root.reset();
    }
    return r;
}

} // namespace formula
} // namespace raridi::report
