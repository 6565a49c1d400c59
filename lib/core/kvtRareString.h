// TRareString: a string field that most objects leave empty. It takes one
// pointer in the object instead of a whole std::string and allocates only
// when it is given a text, which matters for the objects a big schema holds
// by the hundred thousand (columns above all). It reads as a const
// std::string& wherever one is expected; an empty text is no allocation.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class TRareString {
 public:
  TRareString() = default;
  TRareString(const TRareString& other) { Assign(other.str()); }
  TRareString(TRareString&&) noexcept = default;
  TRareString(const std::string& text) { Assign(text); }  // NOLINT: reads like a string
  TRareString(std::string&& text) { Assign(std::move(text)); }  // NOLINT
  TRareString(const char* text) { Assign(std::string_view(text)); }  // NOLINT
  ~TRareString() = default;

  TRareString& operator=(const TRareString& other) {
    if (this != &other) Assign(other.str());
    return *this;
  }
  TRareString& operator=(TRareString&&) noexcept = default;
  TRareString& operator=(const std::string& text) {
    Assign(text);
    return *this;
  }
  TRareString& operator=(std::string&& text) {
    Assign(std::move(text));
    return *this;
  }
  TRareString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  TRareString& operator=(const char* text) {
    Assign(std::string_view(text));
    return *this;
  }

  const std::string& str() const { return Text ? *Text : EmptyText(); }
  operator const std::string&() const { return str(); }  // NOLINT: reads like a string
  operator std::string_view() const { return str(); }    // NOLINT

  bool empty() const { return !Text || Text->empty(); }
  size_t size() const { return Text ? Text->size() : 0; }
  size_t length() const { return size(); }
  const char* c_str() const { return str().c_str(); }
  const char* data() const { return str().data(); }
  char operator[](size_t i) const { return str()[i]; }
  char front() const { return str().front(); }
  char back() const { return str().back(); }
  auto begin() const { return str().begin(); }
  auto end() const { return str().end(); }
  size_t find(std::string_view what, size_t from = 0) const { return str().find(what, from); }
  size_t find(char what, size_t from = 0) const { return str().find(what, from); }
  size_t rfind(std::string_view what, size_t from = std::string::npos) const { return str().rfind(what, from); }
  std::string substr(size_t from, size_t n = std::string::npos) const { return str().substr(from, n); }
  int compare(std::string_view other) const { return str().compare(other); }
  void clear() { Text.reset(); }

  // The text for changing in place; allocates it when there is none yet.
  std::string& Mutable() {
    if (!Text) Text = std::make_unique<std::string>();
    return *Text;
  }
  TRareString& operator+=(std::string_view more) {
    if (!more.empty()) Mutable() += more;
    return *this;
  }
  TRareString& operator+=(const std::string& more) { return *this += std::string_view(more); }
  TRareString& operator+=(const char* more) { return *this += std::string_view(more); }
  TRareString& operator+=(char c) {
    Mutable() += c;
    return *this;
  }

  friend bool operator==(const TRareString& a, const TRareString& b) { return a.str() == b.str(); }
  friend bool operator==(const TRareString& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const TRareString& a, std::string_view b) { return a.str() == b; }
  friend bool operator==(const TRareString& a, const char* b) { return a.str() == b; }
  friend std::string operator+(const TRareString& a, const TRareString& b) { return a.str() + b.str(); }
  friend std::string operator+(const TRareString& a, const std::string& b) { return a.str() + b; }
  friend std::string operator+(const std::string& a, const TRareString& b) { return a + b.str(); }
  friend std::string operator+(const TRareString& a, const char* b) { return a.str() + b; }
  friend std::string operator+(const char* a, const TRareString& b) { return a + b.str(); }
  friend std::string operator+(const TRareString& a, char b) { return a.str() + b; }
  friend std::string operator+(char a, const TRareString& b) { return a + b.str(); }
  friend std::string operator+(std::string&& a, const TRareString& b) { return std::move(a) + b.str(); }

 private:
  static const std::string& EmptyText() {
    static const std::string empty;
    return empty;
  }
  template <class S>
  void Assign(S&& text) {
    if (std::string_view(text).empty()) {
      Text.reset();
    } else if (Text) {
      *Text = std::forward<S>(text);
    } else {
      Text = std::make_unique<std::string>(std::forward<S>(text));
    }
  }

  std::unique_ptr<std::string> Text;
};
