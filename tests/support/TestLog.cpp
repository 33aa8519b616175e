/*
 * Passes each log call on to the engine ring this object owns.
 */
#include "support/TestLog.h"

#include "engine/Log.h"

namespace fe::test {

TestLog::TestLog(std::size_t capacity) : _ring(std::make_unique<engine::Log>(capacity)) {}

// Defaulted here because deleting the ring needs the complete engine::Log, which the header only
// declares.
TestLog::~TestLog() = default;

void TestLog::Write(std::string line) { _ring->Write(std::move(line)); }

std::vector<std::string> TestLog::TakeNew() { return _ring->TakeNew(); }

std::vector<std::string> TestLog::Lines() const { return _ring->Lines(); }

bool TestLog::Contains(const std::string& text) const { return _ring->Contains(text); }

std::size_t TestLog::Count(const std::string& text) const { return _ring->Count(text); }

}  // namespace fe::test
