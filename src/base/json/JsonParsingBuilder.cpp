#include "base/json/JsonParsingBuilder.h"

#include "base/json/JsonCodePoint.h"

namespace JSON {
namespace {

constexpr const char* kInternal = "internal error";

}  // namespace

ParsingBuilder::ParsingBuilder(Value* root) : root_(root), current_(root) { root_->Clear(); }

void ParsingBuilder::Reset() {
  key_.clear();
  stack_.clear();
  dropped_.clear();
  current_ = root_;
  root_->Clear();
}

void ParsingBuilder::Reset(Value* root) {
  Reset();
  root_ = current_ = root;
  root_->Clear();
}

Value& ParsingBuilder::Current() const {
  if (current_ == nullptr) throw Exception(kInternal);  // a value where a member name belongs
  return *current_;
}

void ParsingBuilder::AssertValueEmpty() const {
  if (Current().kind_ != Type_Undefined) throw Exception("value already assigned");
}

Value* ParsingBuilder::OpenObject(const char* noneOpen) const {
  if (stack_.empty()) throw Exception(noneOpen);
  Value* top = stack_.back().container;
  if (top->kind_ != Type_Object) throw Exception(kInternal);
  return top;
}

void ParsingBuilder::SyntaxError(ParseError_t code) { throw Exception(ParseErrorText(code)); }

void ParsingBuilder::ObjectBegin() {
  AssertValueEmpty();
  current_->InitKind(Type_Object);
  stack_.push_back({current_});
  current_ = nullptr;
}

void ParsingBuilder::ObjectNext() {
  OpenObject("stack must not be empty within object");
  current_ = nullptr;
}

void ParsingBuilder::KeyStringBegin() { key_.clear(); }

void ParsingBuilder::KeyStringChar(unsigned int ch) { detail::AppendCodePoint(key_, ch); }

void ParsingBuilder::KeyStringEnd() {
  Value* object = OpenObject("stack must not be empty within object");
  if (current_ != nullptr) throw Exception(kInternal);  // a name while a member waits for its value
  const auto [member, isNew] = object->EmplaceMember(std::move(key_));
  key_.clear();
  current_ = isNew ? member : &dropped_.emplace_front();
}

void ParsingBuilder::ArrayBegin() {
  AssertValueEmpty();
  current_->InitKind(Type_Array);
  stack_.push_back({current_});
  current_ = &current_->AppendElement();
}

void ParsingBuilder::ArrayNext() {
  if (stack_.empty()) throw Exception("stack must not be empty within array");
  Value* top = stack_.back().container;
  if (top->kind_ != Type_Array) throw Exception(kInternal);
  current_ = &top->AppendElement();
}

void ParsingBuilder::PopStack() {
  if (stack_.empty()) throw Exception("stack exhausted");
  Value* container = stack_.back().container;
  stack_.pop_back();
  // An element made at ArrayBegin and never filled: the array was empty.
  if (current_ != nullptr && current_->kind_ == Type_Undefined) {
    if (container->kind_ == Type_Array && container->arr_.size() == 1) {
      container->arr_.clear();
    } else if (container->kind_ == Type_Object && container->obj_.size() == 1) {
      container->DeleteAll();
    }
  }
  current_ = container;
}

std::wstring& ParsingBuilder::StringTarget(bool key) {
  if (key) return key_;
  if (Current().kind_ != Type_String) throw Exception(kInternal);
  return current_->str_;
}

void ParsingBuilder::ValueStringBegin() {
  AssertValueEmpty();
  current_->InitKind(Type_String);
}

void ParsingBuilder::ValueStringChar(unsigned int ch) {
  if (Current().kind_ != Type_String) throw Exception(kInternal);
  detail::AppendCodePoint(current_->str_, ch);
}

void ParsingBuilder::ValueLiteral(LiteralValue_t literal) {
  AssertValueEmpty();
  current_->kind_ = Type_Literal;
  current_->literal_ = literal;
}

void ParsingBuilder::ValueNumberInt(long value) {
  AssertValueEmpty();
  current_->kind_ = Type_Int;
  current_->int_ = value;
}

void ParsingBuilder::ValueNumberDbl(double value) {
  AssertValueEmpty();
  current_->kind_ = Type_Double;
  current_->dbl_ = value;
}

}  // namespace JSON
