#include "scripting/ScriptApiStubs.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace
{
struct StubParam
{
    std::string name;
    std::string type;
    std::string note;
    bool optional = false;
};

// One argument as the table writes it, before it becomes a parameter.
struct ArgumentText
{
    std::string text;
    bool optional = false;
};

// Argument types by the words of the argument's name. A name not listed
// is declared `any`: the stub never claims more than the table says.
struct NameType
{
    const char *word;
    const char *type;
};
const NameType kNameTypes[] = {
    {"flag", "boolean"},      {"enabled", "boolean"},  {"destruct", "boolean"}, {"thanks", "boolean"},
    {"recursive", "boolean"}, {"name", "string"},      {"path", "string"},      {"text", "string"},
    {"script", "string"},     {"file", "string"},      {"category", "string"},  {"control", "string"},
    {"primary", "string"},    {"secondary", "string"}, {"preset", "string"},    {"side", "string"},
    {"index", "integer"},     {"count", "integer"},    {"n", "integer"},        {"t", "integer"},
    {"ticks", "integer"},     {"frame", "integer"},    {"slot", "integer"},     {"steps", "integer"},
    {"bits", "integer"},      {"id", "integer"},       {"handle", "integer"},   {"lo", "integer"},
    {"hi", "integer"},        {"mode", "integer"},     {"kind", "string"},      {"loading", "string"},
    {"type", "string"},       {"letter", "string"},    {"facing", "integer"},   {"x", "number"},
    {"y", "number"},          {"z", "number"},         {"dx", "number"},        {"dy", "number"},
    {"dz", "number"},         {"left", "number"},      {"top", "number"},       {"right", "number"},
    {"bottom", "number"},     {"width", "number"},     {"height", "number"},    {"u", "number"},
    {"v", "number"},          {"r", "number"},         {"g", "number"},         {"b", "number"},
    {"a", "number"},          {"pushx", "number"},     {"pushy", "number"},     {"camerax", "number"},
    {"cameray", "number"},    {"low", "number"},       {"high", "number"},      {"factor", "number"},
    {"volume", "number"},     {"magnitude", "number"}, {"seconds", "number"},   {"start", "number"},
    {"end", "number"},        {"depth", "number"},     {"degrees", "number"},   {"direction", "number"},
};

const char *const kLuaKeywords[] = {"and",      "break",  "do",   "else", "elseif", "end",  "false", "for",
                                    "function", "goto",   "if",   "in",   "local",  "nil",  "not",   "or",
                                    "repeat",   "return", "then", "true", "until",  "while"};

std::string Trim(const std::string &text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool StartsWith(const std::string &text, const std::string &prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string &text, const std::string &suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The forms of a property call are separated by " / " outside quotes and brackets.
std::vector<std::string> SplitForms(const std::string &arguments)
{
    std::vector<std::string> forms;
    std::string current;
    int depth = 0;
    bool quoted = false;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        char c = arguments[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '(' || c == '['))
            ++depth;
        else if (!quoted && (c == ')' || c == ']'))
            --depth;
        if (!quoted && depth == 0 && arguments.compare(i, 3, " / ") == 0)
        {
            forms.push_back(Trim(current));
            current.clear();
            i += 2;
            continue;
        }
        current += c;
    }
    forms.push_back(Trim(current));
    return forms;
}

// Splits a form at its top-level commas; an argument that starts inside
// square brackets is optional.
std::vector<ArgumentText> SplitArguments(const std::string &form)
{
    std::vector<ArgumentText> arguments;
    ArgumentText current;
    bool inBrackets = false;
    bool quoted = false;
    int depth = 0;
    auto flush = [&]()
    {
        current.text = Trim(current.text);
        if (!current.text.empty())
            arguments.push_back(current);
        current = ArgumentText{};
    };
    for (char c : form)
    {
        if (quoted || c == '"')
        {
            if (c == '"')
                quoted = !quoted;
        }
        else if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (depth == 0 && c == '[')
        {
            inBrackets = true;
            continue;
        }
        else if (depth == 0 && c == ']')
        {
            inBrackets = false;
            continue;
        }
        else if (depth == 0 && c == ',')
        {
            flush();
            continue;
        }
        if (Trim(current.text).empty() && c != ' ')
            current.optional = inBrackets;
        current.text += c;
    }
    flush();
    return arguments;
}

std::vector<std::string> QuotedLiterals(const std::string &text)
{
    std::vector<std::string> literals;
    size_t open = text.find('"');
    while (open != std::string::npos)
    {
        size_t close = text.find('"', open + 1);
        if (close == std::string::npos)
            break;
        literals.push_back(text.substr(open, close - open + 1));
        open = text.find('"', close + 1);
    }
    return literals;
}

std::string JoinUnion(const std::vector<std::string> &literals)
{
    std::string joined;
    for (const std::string &literal : literals)
        joined += (joined.empty() ? "" : "|") + literal;
    return joined;
}

// "lump name" -> lump_name, "keep-objects flag" -> keep_objects_flag, "end" -> end_.
std::string Identifier(const std::string &name)
{
    std::string id;
    for (char c : name)
    {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
            id += c;
        else if ((c == ' ' || c == '-') && !id.empty() && id.back() != '_')
            id += '_';
    }
    while (!id.empty() && id.back() == '_')
        id.pop_back();
    if (id.empty() || std::isdigit(static_cast<unsigned char>(id[0])))
        id = "arg" + id;
    if (std::find(std::begin(kLuaKeywords), std::end(kLuaKeywords), id) != std::end(kLuaKeywords))
        id += '_';
    return id;
}

// By the whole name, else its first word ("name a"), else its last ("lump name").
std::string TypeOfName(std::string identifier)
{
    while (!identifier.empty() && identifier.back() == '_')
        identifier.pop_back();
    std::transform(identifier.begin(), identifier.end(), identifier.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    size_t firstBreak = identifier.find('_');
    size_t lastBreak = identifier.rfind('_');
    std::string words[] = {identifier, identifier.substr(0, firstBreak),
                           lastBreak == std::string::npos ? identifier : identifier.substr(lastBreak + 1)};
    for (std::string &word : words)
    {
        while (word.size() > 1 && std::isdigit(static_cast<unsigned char>(word.back())))
            word.pop_back();
        for (const NameType &entry : kNameTypes)
            if (word == entry.word)
                return entry.type;
    }
    return "any";
}

StubParam ParamOf(const ArgumentText &argument)
{
    StubParam param;
    param.optional = argument.optional;
    std::string base = argument.text;
    size_t open = base.find(" (");
    if (open != std::string::npos && EndsWith(base, ")"))
    {
        param.note = base.substr(open + 2, base.size() - open - 3);
        base = base.substr(0, open);
    }
    for (const char *separator : {" = ", " or "})
    {
        size_t at = base.find(separator);
        if (at != std::string::npos)
        {
            param.note = Trim((std::string(separator) == " = " ? "default " : "or ") + base.substr(at + 3) +
                              (param.note.empty() ? "" : "; " + param.note));
            base = base.substr(0, at);
        }
    }
    param.name = Identifier(base);

    std::vector<std::string> literals = QuotedLiterals(param.note);
    if (StartsWith(param.note, "\"") && param.note.find("anything") == std::string::npos && !literals.empty())
        param.type = JoinUnion(literals);
    else if (param.note.find("boolean") != std::string::npos)
        param.type = "boolean";
    else if (param.note.find("integers") != std::string::npos)
        param.type = "integer";
    else
        param.type = TypeOfName(param.name);
    return param;
}

// The parameters of one form. Leading quoted names (a property and the names
// that share its values) become one `property` parameter of their union; a
// trailing "..." takes any further values.
std::vector<StubParam> ParamsOfForm(const std::string &form)
{
    std::vector<StubParam> params;
    std::vector<ArgumentText> arguments = SplitArguments(form);
    size_t next = 0;
    std::vector<std::string> properties;
    while (next < arguments.size() && StartsWith(arguments[next].text, "\""))
    {
        for (const std::string &literal : QuotedLiterals(arguments[next].text))
            properties.push_back(literal);
        ++next;
    }
    if (!properties.empty())
        params.push_back(StubParam{"property", JoinUnion(properties), "", false});
    for (; next < arguments.size(); ++next)
    {
        const std::string &text = arguments[next].text;
        if (EndsWith(text, "..."))
        {
            params.push_back(StubParam{"...", "any", Trim(text.substr(0, text.size() - 3)), false});
            break;
        }
        if (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')
        {
            params.push_back(StubParam{"arg" + std::to_string(params.size() + 1), "integer", "always " + text, false});
            continue;
        }
        params.push_back(ParamOf(arguments[next]));
    }
    // Names stay unique within a call: a second "name" becomes name2.
    std::vector<std::string> seen;
    for (StubParam &param : params)
    {
        if (param.name == "...")
            continue;
        std::string base = param.name;
        for (int copy = 2; std::find(seen.begin(), seen.end(), param.name) != seen.end(); ++copy)
            param.name = base + std::to_string(copy);
        seen.push_back(param.name);
    }
    return params;
}

bool TakesNoArguments(const std::string &arguments)
{
    return arguments.empty() || arguments == "\xE2\x80\x94"; // an em dash: the reference's "no arguments"
}

// What a call returns, as far as its one-line description tells: a question
// ("Whether ...") gives a boolean (nil on misuse), a count an integer; anything else may give
// values of any type (and every call gives its failure result on misuse).
std::string ReturnsOf(const std::string &description)
{
    struct Opening
    {
        const char *words;
        const char *type;
    };
    static const Opening kOpenings[] = {{"Whether ", "boolean?"}, {"How many ", "integer"}};
    for (const Opening &opening : kOpenings)
        if (StartsWith(description, opening.words))
            return opening.type;
    return "any ...";
}
} // namespace

std::string LuaStubForScriptFunction(const ScriptFunction &function)
{
    std::ostringstream out;
    std::string arguments = Trim(function.arguments ? function.arguments : "");
    std::string description = function.description ? function.description : "";
    out << "---" << description << "\n";

    std::vector<StubParam> params;
    std::vector<std::string> forms = SplitForms(arguments);
    if (StartsWith(arguments, "(any arguments"))
    {
        params.push_back(StubParam{"...", "any", "ignored", false});
    }
    else if (!TakesNoArguments(arguments) && forms.size() == 1)
    {
        out << "---\n---Arguments: `" << arguments << "`\n";
        params = ParamsOfForm(arguments);
    }
    else if (!TakesNoArguments(arguments))
    {
        // A call of several forms: each is listed; the parameters say what all
        // forms share (a property name first, when every form starts with one).
        out << "---\n---Forms:\n";
        std::vector<std::string> properties;
        bool allProperties = true;
        for (const std::string &form : forms)
        {
            out << "---* `" << form << "`\n";
            std::vector<StubParam> formParams = ParamsOfForm(form);
            if (formParams.empty() || formParams[0].name != "property")
                allProperties = false;
            else
                properties.push_back(formParams[0].type);
        }
        if (allProperties)
            params.push_back(StubParam{"property", JoinUnion(properties), "", false});
        params.push_back(StubParam{"...", "any", "the values of the chosen form", false});
    }

    for (const StubParam &param : params)
    {
        out << "---@param " << param.name << (param.optional ? "?" : "") << " " << param.type;
        if (!param.note.empty())
            out << " " << param.note;
        out << "\n";
    }
    out << "---@return " << ReturnsOf(description) << "\n";
    out << "function " << function.name << "(";
    for (size_t i = 0; i < params.size(); ++i)
        out << (i ? ", " : "") << params[i].name;
    out << ") end\n";
    return out.str();
}

std::string GenerateLuaApiStubs()
{
    std::ostringstream out;
    out << "---@meta\n"
        << "-- The engine's script calls, declared for Lua language servers (lua-language-server\n"
        << "-- reads this file through data/.luarc.json). Generated from the engine's registration\n"
        << "-- tables by `scriptdoc`; do not edit by hand. docs/script-api.md lists the same calls.\n"
        << "--\n"
        << "-- A call never raises a Lua error: on misuse it prints a message on standard error\n"
        << "-- and returns its failure result (nothing, nil, 0, -1 or -700).\n";
    for (const ScriptFamily &family : RegisteredScriptFamilies())
    {
        out << "\n-- " << family.name << "\n";
        for (const ScriptFunction &function : family.functions)
            out << "\n" << LuaStubForScriptFunction(function);
    }
    return out.str();
}
