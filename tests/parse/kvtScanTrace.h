// The tokens a dialect scanner reads from a text, one line per token, for
// comparing two ways of scanning the same text.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "parse/kvtTokens.h"

// Kind, text, start, line and column of every token up to the end of the
// text under the terminator `term`, and what `extra` adds for a token.
template <class TParser, class TExtra>
std::vector<std::string> ScanTrace(TParser& p, const std::string& text, const std::string& term, TExtra extra) {
  std::vector<std::string> tokens;
  p.OnErrorMessage = [](void*, const std::string&) {};
  p.SetSource(text);
  p.SetTerm(term);
  for (p.NextToken(); p.Token != tkEOF; p.NextToken())
    tokens.push_back(std::to_string(p.Token) + " " + p.TokenText + " @" + std::to_string(p.TokenStart) + ":" +
                     std::to_string(p.Line) + "," + std::to_string(p.Col) + " " + extra(p));
  return tokens;
}

// The bytes of a file.
inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
