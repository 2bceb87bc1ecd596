// parse_command_line.cpp -- getopt_long over a table of options.
#include <getopt.h>

#include <string_view>

#include "command_line/command_line.h"

namespace command_line {

namespace {

// getopt_long's codes for the table's options start above every character.
constexpr int kFirstTableCode = 256;
constexpr int kHelpCode = 'h';
constexpr int kVersionCode = kFirstTableCode - 1;

// What is wrong with an option getopt_long did not accept, for `typed` as it was given.
std::string Mistake(const std::string& typed, const std::vector<option>& table) {
  if (!typed.starts_with("--")) return "unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'";
  const std::string name = typed.substr(2, typed.find('=') - 2);
  if (optopt != 0) return "--" + name + " takes no value";
  int matches = 0;
  for (const option& o : table) matches += o.name != nullptr && std::string_view(o.name).starts_with(name);
  return matches > 1 ? "'" + typed + "' is ambiguous" : "unknown option '" + typed + "'";
}

}  // namespace

Parsed Parse(int argc, const char* const* argv, std::span<const Option> options, std::size_t maxOperands) {
  std::vector<option> table;
  for (std::size_t i = 0; i < options.size(); ++i) {
    table.push_back({options[i].name, options[i].takesValue ? required_argument : no_argument, nullptr,
                     kFirstTableCode + static_cast<int>(i)});
  }
  table.push_back({"help", no_argument, nullptr, kHelpCode});
  table.push_back({"version", no_argument, nullptr, kVersionCode});
  table.push_back({nullptr, 0, nullptr, 0});

  // getopt_long reorders the pointers (never the strings), so it gets a copy of them.
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) args.push_back(const_cast<char*>(argv[i]));
  args.push_back(nullptr);

  Parsed parsed;
  optind = 0;  // glibc: start afresh, for a program that parses more than once
  opterr = 0;  // the mistakes are told by Answer, in the program's own words
  const auto fail = [&parsed](std::string error) {
    parsed.outcome = Outcome::kError;
    parsed.error = std::move(error);
    return parsed;
  };
  // A leading ':' tells a missing value (':') from an unknown option ('?').
  for (int code; (code = getopt_long(argc, args.data(), ":h", table.data(), nullptr)) != -1;) {
    const std::string typed = args[optind - 1];
    if (code == ':') return fail(typed + " needs a value");
    if (code == '?') return fail(Mistake(typed, table));
    if (code == kHelpCode) {
      parsed.outcome = Outcome::kHelp;
      return parsed;
    }
    if (code == kVersionCode) {
      parsed.outcome = Outcome::kVersion;
      return parsed;
    }
    std::string error;
    if (!options[static_cast<std::size_t>(code - kFirstTableCode)].apply(optarg, error)) return fail(error);
  }
  for (int i = optind; i < argc; ++i) {
    if (parsed.operands.size() == maxOperands) return fail("unexpected argument '" + std::string(args[i]) + "'");
    parsed.operands.emplace_back(args[i]);
  }
  return parsed;
}

}  // namespace command_line
