// The engine layer lands here; this keeps the library non-empty until then.
namespace velkar {
void DbBridgePlaceholder() {}
} // namespace velkar
