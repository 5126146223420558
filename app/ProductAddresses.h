#pragma once

// The product's web addresses. The version server answers plain HTTP.
inline constexpr char kProductPageUrl[] = "https://kestrun.example.org/";
inline constexpr char kVersionServerUrl[] = "http://kestrun.example.org";
