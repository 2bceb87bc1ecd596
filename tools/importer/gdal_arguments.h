// gdal_arguments.h -- an argument list in the form GDAL's utility functions take.
#pragma once

#include <cpl_string.h>

#include <string>

namespace importer {

class GdalArguments {
 public:
  GdalArguments() = default;
  GdalArguments(const GdalArguments&) = delete;
  GdalArguments& operator=(const GdalArguments&) = delete;
  ~GdalArguments() { CSLDestroy(list_); }

  GdalArguments& Add(const std::string& value) {
    list_ = CSLAddString(list_, value.c_str());
    return *this;
  }
  // Full precision, so that coordinates survive the trip through text.
  GdalArguments& Add(double value) { return Add(std::string(CPLSPrintf("%.17g", value))); }
  GdalArguments& Add(int value) { return Add(std::to_string(value)); }
  GdalArguments& Add(const char* value) { return Add(std::string(value)); }

  char** List() const { return list_; }

 private:
  char** list_ = nullptr;
};

}  // namespace importer
